#pragma once

#include "shell/ui/tskjhoved.h"

#include <memory>

struct SkjermKontekst;

// What the program runs after a successful login: the main window with
// every screen of the catalogue, bound to the session in `kontekst` (which
// must outlive the window). nullptr (logged) when the session is incomplete.
// The caller shows the window and runs the event loop.
std::unique_ptr<TskjHoved> lagHovedvindu(SkjermKontekst &kontekst);
