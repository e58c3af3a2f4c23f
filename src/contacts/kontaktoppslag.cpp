#include "kontaktoppslag.h"

#include "foundation/sqlrutiner.h"
#include "foundation/tdmdata.h"

void LesKontaktoppslagPaNytt(TdmData *data)
{
    if (!data)
        return;
    for (const char *navn : {"sqlLUKontakt", "sqlLkUpFirma", "sqlLkPersonal"}) {
        // One not read yet is read with the change when first asked for.
        if (data->venterPaForsteBruk(QString::fromLatin1(navn)))
            continue;
        Sporring *liste = data->oppslag(QString::fromLatin1(navn));
        if (liste && liste->erApen())
            AktiverSQL(*liste);
    }
}
