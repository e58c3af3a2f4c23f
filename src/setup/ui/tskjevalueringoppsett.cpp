/*
 * Shows one evaluation's setup: the evaluation's name in bold above a grid of its categories and
 * questions. The dataset holds only the name from d_Eval_Felt. The grid's model,
 * Evalueringsoppsett, reads its own rows on each lesData, using the current id. The four make and
 * delete buttons are built disabled, and skrivebeskyttEkstra keeps them that way.
 */
#include "tskjevalueringoppsett.h"

#include "setup/evalueringsoppsett.h"

#include "shell/skjermkontekst.h"
#include "shell/ui/rutenett.h"

#include "foundation/datasett.h"
#include "foundation/postverdi.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

Datasettbeskrivelse TskjEvalueringOppsett::datasettbeskrivelse()
{
    return Datasettbeskrivelse(QStringLiteral("d_Eval_Felt"), {{QStringLiteral("Navn"), QStringLiteral("Navn")}});
}

TskjEvalueringOppsett::TskjEvalueringOppsett(SkjermKontekst &kontekst, QWidget *parent)
    : TskjSkjemaBase(kontekst, navn(), parent)
{
    lagDatasett(datasettbeskrivelse());

    m_navn = new QLabel(this);
    m_navn->setObjectName(QStringLiteral("lblEvaluering"));
    QFont fet = m_navn->font();
    fet.setBold(true);
    m_navn->setFont(fet);
    innhold()->addWidget(m_navn);

    auto *knapper = new QHBoxLayout;
    // Each button gets the same tooltip, the reason text from Evalueringsoppsett. Each is kept in
    // m_knapper so that a rights change can reach it.
    for (const QString &tekst : {QStringLiteral("Ny gruppering"), QStringLiteral("Nytt spørsmål"),
                                 QStringLiteral("Slett gruppering"), QStringLiteral("Slett spørsmål")}) {
        auto *knapp = new QPushButton(tekst, this);
        knapp->setEnabled(false);
        knapp->setToolTip(Evalueringsoppsett::ikkeTilgjengelig());
        knapper->addWidget(knapp);
        m_knapper << knapp;
    }
    knapper->addStretch(1);
    innhold()->addLayout(knapper);

    // The model reads through the context's connection, not through the screen's dataset.
    m_oppsett = new Evalueringsoppsett(kontekst.forbindelse(), this);
    m_rutenett = new Rutenett(this);
    m_rutenett->setObjectName(QStringLiteral("grdEvaluering"));
    m_rutenett->setModel(m_oppsett);
    // NoEditTriggers keeps the grid read-only; nothing in the model is edited from here.
    m_rutenett->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rutenett->settTomTekst(QStringLiteral("ingen grupper eller spørsmål lagt til i denne evalueringen"));
    // The category column is set to 200 pixels and the question column to 420.
    m_rutenett->horizontalHeader()->resizeSection(Evalueringsoppsett::Kategori, 200);
    m_rutenett->horizontalHeader()->resizeSection(Evalueringsoppsett::Sporsmal, 420);
    innhold()->addWidget(m_rutenett, 1);

    settTittel(QStringLiteral("Oppsett av evalueringer"));
}

void TskjEvalueringOppsett::lesData(Oppdatering hva)
{
    // Every kind of refresh reads the whole setup again for the current id.
    Q_UNUSED(hva);
    m_oppsett->les(gjeldendeId());
}

void TskjEvalueringOppsett::visData()
{
    // Only the name comes from the dataset; the label shows it trimmed.
    m_navn->setText(PostVerdi::tekst(sql()->verdi(QStringLiteral("Navn"))).trimmed());
}

void TskjEvalueringOppsett::skrivebeskyttEkstra(bool kanRedigere)
{
    Q_UNUSED(kanRedigere);
    // Nothing here is made or deleted in this version, whatever the rights.
    for (QPushButton *knapp : std::as_const(m_knapper))
        knapp->setEnabled(false);
}
