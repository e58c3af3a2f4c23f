#include "tskjevalueringvelger.h"

#include "setup/evalueringsoppsett.h"

TskjEvalueringVelger::TskjEvalueringVelger(SkjermKontekst &kontekst, QWidget *parent)
    : TskjVelgerBase(kontekst, navn(), parent)
{
    settGrunnSql(Evalueringsoppsett::grunnSql());
    settKolonner({{QStringLiteral("Id"), QStringLiteral("Id")}, {QStringLiteral("Evalueringer"), QStringLiteral("Navn")}});
    settTomTekst(QStringLiteral("ingen evalueringer funnet"));
}
