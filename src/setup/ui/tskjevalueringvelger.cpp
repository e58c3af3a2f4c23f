/*
 * Sets up the evaluation list with the query from Evalueringsoppsett, one column of names headed
 * "Evalueringer" and an empty-list text; it adds no filter of its own.
 */
#include "tskjevalueringvelger.h"

#include "setup/evalueringsoppsett.h"

TskjEvalueringVelger::TskjEvalueringVelger(SkjermKontekst &kontekst, QWidget *parent)
    : TskjVelgerBase(kontekst, navn(), parent)
{
    settGrunnSql(Evalueringsoppsett::grunnSql());
    settKolonner({{QStringLiteral("Navn"), QStringLiteral("Evalueringer")}});
    settTomTekst(QStringLiteral("ingen evalueringer funnet"));
}
