#pragma once

// Which stored hour rows a computation of hours may overwrite (the value of
// the mode argument of BeregnTimer). A missing row is always written.
enum class Beregningsmodus {
    Fyll = 0,       // only rows marked stale (Status 0)
    Automatisk = 1, // stale and computed rows (Status 0, 1 or NULL), never those edited by hand
    Alle = 2,       // every row, also those edited by hand
};
