#include "lagreoglogg.h"

#include "datasett.h"
#include "endringslogg.h"
#include "logfile.h"
#include "tprog.h"

bool LagreOgLogg(Datasett &datasett, bool post)
{
    if (!datasett.redigeres())
        return true;
    // Level 4 is the switch for change records; they are written as details.
    if (prog().LoggNiva == 4)
        SkrivLogg(Endringslogg::tekst(datasett), 3);
    if (!post)
        return true;
    return datasett.post();
}
