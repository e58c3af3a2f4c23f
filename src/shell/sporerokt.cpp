/*
 * Implements the edit session over the edit tracking's current dataset. A pending edit is that
 * dataset in edit state, saving writes it through LagreOgLogg, and discarding undoes through the
 * tracking.
 */
#include "sporerokt.h"

#include "foundation/datasett.h"
#include "foundation/lagreoglogg.h"
#include "foundation/redigeringssporer.h"

bool SporerOkt::harVentendeEndring() const
{
    const Datasett *ds = m_sporer.redigertDatasett();
    return ds && ds->redigeres();
}

bool SporerOkt::lagre(QString *feil)
{
    Datasett *ds = m_sporer.redigertDatasett();
    // No dataset, or one not being edited, leaves nothing to save, so this counts as success.
    if (!ds || !ds->redigeres())
        return true;
    // The dataset leaves edit state when written, which tells the tracking.
    if (LagreOgLogg(*ds, true))
        return true;
    if (feil)
        *feil = ds->feilmelding();
    return false;
}

void SporerOkt::forkast()
{
    if (harVentendeEndring())
        m_sporer.angre();
}
