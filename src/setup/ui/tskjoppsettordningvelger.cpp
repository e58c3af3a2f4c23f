/*
 * Sets up the scheme list from the register's query, with columns for the active text, the code
 * and the name. The register adds the filter, and an empty list still opens the form.
 */
#include "tskjoppsettordningvelger.h"

#include "setup/ordningsregister.h"

TskjOppsettOrdningVelger::TskjOppsettOrdningVelger(SkjermKontekst &kontekst, QWidget *parent)
    : TskjVelgerBase(kontekst, navn(), parent)
{
    settGrunnSql(Ordningsregister::grunnSql());
    settKolonner({{QStringLiteral("AktivTekst"), QStringLiteral("Aktiv")},
                  {QStringLiteral("Kode"), QStringLiteral("Kode")},
                  {QStringLiteral("Navn"), QStringLiteral("Tiltak")}});
    settTomTekst(QStringLiteral("ingen tiltaksordninger funnet"));
    settApneTomtSkjema(true);
}

void TskjOppsettOrdningVelger::FinnFilterSQL(SqlBetingelse &betingelse)
{
    Ordningsregister::leggTil(betingelse);
}
