#pragma once

#include "shell/ui/tskjhoved.h"

#include <memory>

struct SkjermOkt;

// What the program runs after a successful login: the main window with
// every screen of the catalogue, bound to the session `okt` (whose parts
// must outlive the window). The caller shows the window and runs the event
// loop.
std::unique_ptr<TskjHoved> lagHovedvindu(const SkjermOkt &okt);
