#pragma once

// The last-chance handler of the desktop program: an exception that no
// routine caught, or a fatal toolkit message, is written to the log and to
// stderr before the process ends, so the failure is not lost. Switched on
// unless the settings file's [MadExcept] Deaktivert says otherwise.
namespace KrasjHandterer {
void installer();
}
