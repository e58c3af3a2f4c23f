#pragma once

// Keeps memory the program has freed for its next use instead of handing it
// back to the system at once. A long list read again (100,000 contacts is
// some 60 MB of values) then reuses the pages of the last one; handed back,
// every page has to be mapped in again, which in a virtual machine cost more
// than reading the rows. Call once at start, before anything is allocated
// in quantity.
namespace Minneoppsett {
void beholdFrigittMinne();
}
