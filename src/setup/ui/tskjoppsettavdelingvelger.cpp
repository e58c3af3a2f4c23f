/*
 * Sets up the department list from the register's query, with Id and name columns. The register
 * adds its own filter condition, and an empty list still opens the form.
 */
#include "tskjoppsettavdelingvelger.h"

#include "setup/avdelingsregister.h"

TskjOppsettAvdelingVelger::TskjOppsettAvdelingVelger(SkjermKontekst &kontekst, QWidget *parent)
    : TskjVelgerBase(kontekst, navn(), parent)
{
    settGrunnSql(Avdelingsregister::grunnSql());
    settKolonner({{QStringLiteral("Id"), QStringLiteral("Id")}, {QStringLiteral("Navn"), QStringLiteral("Avdeling")}});
    settTomTekst(QStringLiteral("ingen avdelinger funnet"));
    settApneTomtSkjema(true);
}

void TskjOppsettAvdelingVelger::FinnFilterSQL(SqlBetingelse &betingelse)
{
    Avdelingsregister::leggTil(betingelse);
}
