#pragma once

#include "shell/oppslagtjeneste.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

class TilgangsRegler;

// What a lookup may show of the registers: the contacts and participants
// the user may see, by the conditions of the contact list ("VKO") and the
// participant list ("VDT").
struct OppslagSynlighet
{
    // KontaktTilgang::betingelse on d_Kontakt's EierId; empty: every contact.
    QString kontakter;
    // The visible participants (TilgangDeltakere::finn); read only for the
    // modes that list participants. A failure leaves it empty: nobody is shown.
    QList<int> deltakere;

    static OppslagSynlighet les(const QSqlDatabase &db, const TilgangsRegler &regler, OppslagModus modus);
};
