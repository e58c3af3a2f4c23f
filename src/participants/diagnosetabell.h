#pragma once

#include "radmodell.h"

#include "database/datasettbeskrivelse.h"

#include <QStringList>

// Adaptations and diagnoses (d_Diagnose) as the page "Tilpasning && Diagnose"
// shows them.
namespace Diagnosetabell {

// The kinds offered, in order; the lines framed by dashes are headings.
QStringList typer();
// The kind of a new row.
inline QString ikkeSatt() { return QStringLiteral("<ikke satt>"); }
// The columns a row edits.
Datasettbeskrivelse datasettbeskrivelse();
// Type, Varig, Beskrivelse, "Medisinsk betegnelse".
QList<Radmodell::Kolonne> kolonner();
Radmodell *lagModell(const QString &forbindelse, QObject *parent);

}
