#include "hovedvindufabrikk.h"

#include "skjermkatalog.h"

#include "shell/skjermkontekst.h"

#include "foundation/logfile.h"

std::unique_ptr<TskjHoved> lagHovedvindu(SkjermKontekst &kontekst)
{
    if (!kontekst.harOkt()) {
        SkrivLogg(QStringLiteral("!SYSTEMFEIL! - Hovedskjema kan ikke lages uten innlogget bruker og datamodul"), 0);
        return nullptr;
    }
    return std::make_unique<TskjHoved>(kontekst, &registrerSkjermer);
}
