/*
 * Sets up the document-template list from the register's query, with a New action and a Delete
 * action on the grid's context menu. The filter adds only the not-deleted condition. The write
 * right enables or disables both actions together.
 */
#include "tskjdokumentmalvelger.h"

#include "dokumentmalkommandoer.h"

#include "shell/ui/rutenett.h"

#include "documents/malregister.h"
#include "foundation/sqlbetingelse.h"

#include <QAction>

TskjDokumentmalVelger::TskjDokumentmalVelger(SkjermKontekst &kontekst, QWidget *parent)
    : TskjVelgerBase(kontekst, navn(), parent)
{
    settGrunnSql(Malregister::dokumentmalSql());
    settKolonner({{QStringLiteral("Navn"), QStringLiteral("Navn"), true}});
    settTomTekst(QStringLiteral("ingen dokumentmaler funnet"));
    // With this set, an empty list still opens the form.
    settApneTomtSkjema(true);

    m_ny = new QAction(Dokumentmalkommandoer::NyTekst, this);
    m_ny->setObjectName(QStringLiteral("popiNy"));
    m_slett = new QAction(QStringLiteral("Slett"), this);
    m_slett->setObjectName(QStringLiteral("popiSlett"));
    liste()->addAction(m_ny);
    liste()->addAction(m_slett);
    // ActionsContextMenu makes the grid's right-click menu list just the actions added above.
    liste()->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_ny, &QAction::triggered, this, [this] { Dokumentmalkommandoer::nyDokumentmal(this->kontekst()); });
    connect(m_slett, &QAction::triggered, this, [this] {
        // The guard makes Delete do nothing on an empty list, where there is no current row to
        // pass on.
        if (antall() > 0)
            Dokumentmalkommandoer::slettDokumentmal(this->kontekst(), gjeldendeId());
    });
}

void TskjDokumentmalVelger::FinnFilterSQL(SqlBetingelse &betingelse)
{
    betingelse.leggTil(Malregister::ikkeSlettet());
}

void TskjDokumentmalVelger::skrivebeskyttEkstra(bool kanRedigere)
{
    // Both actions follow the same write right; the grid itself is not touched.
    m_ny->setEnabled(kanRedigere);
    m_slett->setEnabled(kanRedigere);
}
