#pragma once

#include <QIcon>

// The icons of a task's direction and kind, drawn once.
namespace Oppgavesymboler {

// 0 "Ikke satt" has none.
QIcon retning(int retning);
QIcon type(int typeId);

}
