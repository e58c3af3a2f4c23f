/*
 * Sets up the style-set list: rows come from the register's base query, with columns for id, name,
 * value and system flag, and a fixed text when no set is found.
 */
#include "tskjoppsettsystemstilervelger.h"

#include "setup/stilsettregister.h"

TskjOppsettSystemstilerVelger::TskjOppsettSystemstilerVelger(SkjermKontekst &kontekst, QWidget *parent)
    : TskjVelgerBase(kontekst, navn(), parent)
{
    settGrunnSql(Stilsettregister::grunnSql());
    settKolonner({{QStringLiteral("Id"), QStringLiteral("Id")},
                  {QStringLiteral("Stilnavn"), QStringLiteral("Stilnavn")},
                  {QStringLiteral("Stilverdi"), QStringLiteral("Stilverdi")},
                  {QStringLiteral("Systemstil"), QStringLiteral("Systemstil")}});
    settTomTekst(QStringLiteral("ingen stilsett funnet"));
}
