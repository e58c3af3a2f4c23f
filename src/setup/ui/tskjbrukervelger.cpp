/*
 * Sets up the users list from the shared user query, with one name column, a search box and a row
 * delegate of its own. The search text becomes the filter through the user list's rules. Each
 * refresh first re-reads the lookup "sqlLUBruker", and only then runs the base refresh.
 */
#include "tskjbrukervelger.h"

#include "brukerraddelegat.h"

#include "setup/brukerliste.h"

#include "shell/ui/rutenett.h"

#include "foundation/tdmdata.h"

#include <QLineEdit>

TskjBrukerVelger::TskjBrukerVelger(SkjermKontekst &kontekst, QWidget *parent)
    : TskjVelgerBase(kontekst, navn(), parent)
{
    settGrunnSql(Brukerliste::grunnSql());
    settKolonner({{QStringLiteral("Brukernavn"), QStringLiteral("Brukernavn")}});
    settTomTekst(QStringLiteral("ingen brukere funnet"));
    settSokekolonner(Brukerliste::sokekolonner());
    sokefelt()->setPlaceholderText(QStringLiteral("Søk"));
    // The delegate is made only after the dataset and the grid exist, because it is given both of
    // them.
    m_delegat = new Brukerraddelegat(sql(), liste());
    liste()->setItemDelegate(m_delegat);
}

void TskjBrukerVelger::FinnFilterSQL(SqlBetingelse &betingelse)
{
    Brukerliste::leggTil(betingelse, sokefelt()->text());
}

void TskjBrukerVelger::OppdaterChange(Oppdatering hva)
{
    // The shared user lookup is re-read first; the base class then refreshes for the same hva.
    kontekst().data().oppdaterOppslag(QStringLiteral("sqlLUBruker"));
    TskjVelgerBase::OppdaterChange(hva);
}
