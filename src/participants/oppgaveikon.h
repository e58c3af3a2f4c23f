#pragma once

#include <QIcon>
#include <QVariant>

// The mark a contact journal row carries when it is a task: an open box for
// a task not done, a ticked one for a done task, nothing for other entries.
namespace Oppgaveikon {

enum Tilstand { Ingen = 0, Apen = 1, Utfort = 2 };

// Done wins over task, as a done task is still a task.
Tilstand tilstand(const QVariant &oppgave, const QVariant &utfort);

// An empty icon for Ingen.
QIcon ikon(Tilstand tilstand);

}
