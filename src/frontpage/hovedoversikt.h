#pragma once

#include "panelmodell.h"

#include <QDate>

// "Hovedoversikt": the provider's key counts, over agreements that are not
// deleted of participants that are not deleted and whose period covers the
// day (AktivAvtale::periodeSql): "Ordinære ansatte" (scheme "ORD"),
// "Aktive arbeidsledere" (participants who lead the work on any agreement),
// "På tiltaksordning" (any other scheme), and the journal's entries and
// forms. Counts are the whole provider's, whatever the user may see.
class Hovedoversikt : public Panelmodell
{
    Q_OBJECT

public:
    enum Kolonne { Tekst, Antall };
    enum Rad { Ordinare, Arbeidsledere, PaTiltak, Loggforinger, Skjema };
    static QString tomTekst() { return QStringLiteral("ingen informasjon funnet"); }
    static QString sql();

    Hovedoversikt(const QString &forbindelse, QObject *parent = nullptr);

    void oppdater(const QDate &idag);
    int antall(Rad rad) const { return verdi(rad, Antall).toInt(); }
};
