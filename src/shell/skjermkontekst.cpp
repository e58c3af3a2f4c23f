#include "skjermkontekst.h"

#include "lagreventende.h"
#include "sporerokt.h"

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
