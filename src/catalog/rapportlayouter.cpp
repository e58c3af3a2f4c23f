#include "rapportlayouter.h"

#include "reports/rapportkatalog.h"

void registrerRapportlayouter(Rapportkatalog &katalog)
{
    // The built-in layouts ("R001" ...) are registered here as they are made.
    Q_UNUSED(katalog);
}
