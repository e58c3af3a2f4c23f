#pragma once

#include "shell/redigerbarmodell.h"

#include <QStringList>

// Adaptations and diagnoses (d_Diagnose) as the page "Tilpasning && Diagnose"
// shows them.
namespace Diagnosetabell {

// The kinds offered, in order; the lines framed by dashes are headings.
QStringList typer();
// The kind of a new row.
inline QString ikkeSatt() { return QStringLiteral("<ikke satt>"); }
// The fields a row edits, typed from the schema description, with the
// recycle bin's columns.
Datasettbeskrivelse datasettbeskrivelse();
// Type, Varig, Beskrivelse, "Medisinsk betegnelse".
QList<RedigerbarKolonne> kolonner();
RedigerbarModell *lagModell(const QString &forbindelse, QObject *parent);

}
