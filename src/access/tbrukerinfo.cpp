/*
 * Holds the program's one user record as a function-local static, created on first call and
 * returned by reference to every caller.
 */
#include "tbrukerinfo.h"

TBrukerInfo &brukerInfo()
{
    static TBrukerInfo instance;
    return instance;
}
