#pragma once

#include "radmodell.h"

#include "database/datasettbeskrivelse.h"

// Background and education lines (d_DeltakerBakgrunn) as the page
// "Bakgrunn && utdannelse" shows them.
namespace Bakgrunnstabell {

// The kinds of line: 1 "Ungdomsskole" to 7 "Annet".
QList<Radmodell::Valg> typer();
// The columns a row edits.
Datasettbeskrivelse datasettbeskrivelse();
// Beskrivelse, "Type", "Fra år", "mnd.", "Til år", "mnd.".
QList<Radmodell::Kolonne> kolonner();
Radmodell *lagModell(const QString &forbindelse, QObject *parent);

}
