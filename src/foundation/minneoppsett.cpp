#include "minneoppsett.h"

#include <malloc.h>

namespace Minneoppsett {

void beholdFrigittMinne()
{
    // Free memory at the top of the heap goes back to the system only past
    // this size. Fixing it also stops glibc from moving the limit for blocks
    // of their own mapping, so that limit is set too: blocks up to 32 MB
    // (the largest it allows) come from the heap and are reused.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
}

}
