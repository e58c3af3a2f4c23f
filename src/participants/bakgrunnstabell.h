#pragma once

#include "shell/redigerbarmodell.h"

// Background and education lines (d_DeltakerBakgrunn) as the page
// "Bakgrunn && utdannelse" shows them.
namespace Bakgrunnstabell {

// The kinds of line: 1 "Ungdomsskole" to 7 "Annet".
QList<Kolonnevalg> typer();
// The fields a row edits, typed from the schema description, with the
// recycle bin's columns.
Datasettbeskrivelse datasettbeskrivelse();
// Beskrivelse, "Type", "Fra år", "mnd.", "Til år", "mnd.".
QList<RedigerbarKolonne> kolonner();
RedigerbarModell *lagModell(const QString &forbindelse, QObject *parent);

}
