/*
 * Out-of-line parts of the screen context: database access goes through the session's data module,
 * pending saves through a SporerOkt over the edit tracking, and datasets are readied for saving.
 */
#include "skjermkontekst.h"

#include "lagreventende.h"
#include "sporerokt.h"

#include "access/tbrukerinfo.h"
#include "database/schemadescription.h"
#include "foundation/datasett.h"
#include "foundation/tdmdata.h"

QSqlDatabase SkjermKontekst::db() const
{
    return m_okt.data.db();
}

QString SkjermKontekst::forbindelse() const
{
    return m_okt.data.forbindelse();
}

bool SkjermKontekst::lagreVentende() const
{
    SporerOkt okt(m_sporer);
    return ::lagreVentende(okt, m_okt.meldinger);
}

void SkjermKontekst::forberedLagring(Datasett &datasett) const
{
    const TableDef *tabell = SchemaDescription::current().table(datasett.tabell());
    // A table the schema does not know counts as having no soft delete.
    datasett.settLagring({m_okt.bruker.Id, tabell && tabell->hasSoftDelete(), true});
}
