/*
 * Sets up the access-group list: its base query from Tilgangsgruppeliste, one "Grupper" column
 * over GruppeNavn, the empty-list text, and a pop-up "Ny gruppe" action that runs the main
 * window's new command under the same text. FinnFilterSQL adds Tilgangsgruppeliste's own
 * conditions to the filter, and skrivebeskyttEkstra enables the action from the list's Ny right.
 */
#include "tskjtilgangsstyringvelger.h"

#include "shell/ui/rutenett.h"
#include "tilgangsgruppekommandoer.h"

#include "setup/tilgangsgruppeliste.h"

#include "shell/postkommandoer.h"

#include <QAction>

TskjTilgangsstyringVelger::TskjTilgangsstyringVelger(SkjermKontekst &kontekst, QWidget *parent)
    : TskjVelgerBase(kontekst, navn(), parent)
{
    settGrunnSql(Tilgangsgruppeliste::grunnSql());
    settKolonner({{QStringLiteral("GruppeNavn"), QStringLiteral("Grupper")}});
    settTomTekst(QStringLiteral("ingen tilgangsgrupper funnet"));

    m_nyGruppe = new QAction(Tilgangsgruppekommandoer::NyTekst, this);
    m_nyGruppe->setObjectName(QStringLiteral("popNyGruppe"));
    // Disabled from the start, so it stays off until skrivebeskyttEkstra has checked the right and
    // the command.
    m_nyGruppe->setEnabled(false);
    connect(m_nyGruppe, &QAction::triggered, this, [this] {
        // The context may carry no command set; the action then does nothing.
        if (this->kontekst().kommandoer)
            this->kontekst().kommandoer->kjorNy(Tilgangsgruppekommandoer::NyTekst);
    });
    // ActionsContextMenu makes the list's right-click menu show the actions added to the list
    // itself.
    liste()->setContextMenuPolicy(Qt::ActionsContextMenu);
    liste()->addAction(m_nyGruppe);
}

void TskjTilgangsstyringVelger::FinnFilterSQL(SqlBetingelse &betingelse)
{
    Tilgangsgruppeliste::leggTil(betingelse);
}

void TskjTilgangsstyringVelger::skrivebeskyttEkstra(bool kanRedigere)
{
    Q_UNUSED(kanRedigere);
    // New groups follow the Ny right, as the main window's command does.
    m_nyGruppe->setEnabled(tilgang().Ny && kontekst().kommandoer
                           && kontekst().kommandoer->harNy(Tilgangsgruppekommandoer::NyTekst));
}
