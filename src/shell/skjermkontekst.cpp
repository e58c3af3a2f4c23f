#include "skjermkontekst.h"

#include "foundation/meldingstjeneste.h"
#include "foundation/tdmdata.h"

QSqlDatabase SkjermKontekst::db() const
{
    return data ? data->db() : QSqlDatabase();
}

QString SkjermKontekst::forbindelse() const
{
    return data ? data->forbindelse() : QString();
}

MeldingsTjeneste &SkjermKontekst::meldingstjeneste() const
{
    return meldinger ? *meldinger : ::meldingstjeneste();
}
