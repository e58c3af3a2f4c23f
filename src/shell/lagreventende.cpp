#include "lagreventende.h"

#include "skjermkontekst.h"
#include "sporerokt.h"

#include "foundation/meldingstjeneste.h"

bool lagreVentende(SkjermKontekst &kontekst)
{
    if (!kontekst.sporer)
        return true;
    SporerOkt okt(*kontekst.sporer);
    QString feil;
    if (okt.lagre(&feil))
        return true;
    meldingstjeneste().visFeil(QStringLiteral("Endringene kunne ikke lagres.\n") + feil);
    return false;
}
