#pragma once

#include "stilsamling.h"

#include <QString>

// The program's own style sheet: the twelve styles of the default document
// (all left-aligned in Verdana). It formats documents when the company has no
// style set or its set cannot be read, and the shipped set "Standard" holds
// the same text.
namespace Standardstilark {

QString tekst();
Stilsamling samling();

}
