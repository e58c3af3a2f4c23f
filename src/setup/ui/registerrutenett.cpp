/*
 * A widget pairing a Registermodell with a Rutenett grid and optional new and delete buttons. les
 * reloads the model for a parent and restores the focused row by Id. The grid's current-index
 * changes become radValgt, emitted only when the record Id differs from the last one sent.
 * oppdaterKnapper sets the buttons from the rights, the parent and the row count; it runs after
 * model resets, row removals and each local action. The model's lagret signal re-reads the
 * description's lookups.
 */
#include "registerrutenett.h"

#include "setup/registermodell.h"

#include "shell/skjermkontekst.h"
#include "shell/ui/rutenett.h"
#include "shell/ui/valgdelegat.h"

#include "access/tbrukerinfo.h"
#include "foundation/tdmdata.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QVBoxLayout>

Registerrutenett::Registerrutenett(SkjermKontekst &kontekst, Registerbeskrivelse beskrivelse, const QString &navnestamme,
                                   QWidget *parent)
    : QWidget(parent), m_kontekst(kontekst)
{
    // The texts are copied before the description is moved into the model.
    const QString nyTekst = beskrivelse.nyTekst;
    const QString slettTekst = beskrivelse.slettTekst;
    const QString tomTekst = beskrivelse.tomTekst;
    m_modell = new Registermodell(kontekst.forbindelse(), std::move(beskrivelse), this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *knapper = new QHBoxLayout;
    m_ny = new QPushButton(nyTekst, this);
    m_ny->setObjectName(QStringLiteral("btnNy") + navnestamme);
    m_slett = new QPushButton(slettTekst, this);
    m_slett->setObjectName(QStringLiteral("btnSlett") + navnestamme);
    // An empty text hides its button, and when both are empty the button row is not added at all.
    m_ny->setVisible(!nyTekst.isEmpty());
    m_slett->setVisible(!slettTekst.isEmpty());
    knapper->addWidget(m_ny);
    knapper->addWidget(m_slett);
    knapper->addStretch(1);
    if (!nyTekst.isEmpty() || !slettTekst.isEmpty())
        layout->addLayout(knapper);

    m_rutenett = new Rutenett(this);
    m_rutenett->setObjectName(QStringLiteral("dbg") + navnestamme);
    m_rutenett->setModel(m_modell);
    m_rutenett->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_rutenett->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    m_rutenett->settTomTekst(tomTekst);
    const QList<RedigerbarKolonne> kolonner = m_modell->kolonner();
    // Each column whose description carries choices gets a choice delegate.
    for (int k = 0; k < kolonner.size(); ++k) {
        if (!kolonner[k].valg.isEmpty())
            settValg(k, kolonner[k].valg);
    }
    layout->addWidget(m_rutenett, 1);

    connect(m_ny, &QPushButton::clicked, this, &Registerrutenett::nyRad);
    connect(m_slett, &QPushButton::clicked, this, &Registerrutenett::slettRad);
    connect(m_modell, &Registermodell::lagret, this, &Registerrutenett::oppslagEndret);
    connect(m_modell, &QAbstractItemModel::modelReset, this, &Registerrutenett::oppdaterKnapper);
    connect(m_modell, &QAbstractItemModel::rowsRemoved, this, &Registerrutenett::oppdaterKnapper);
    connect(m_rutenett->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &naa) {
                // m_valgtId starts at -1, so the first change emits even when the Id is 0 (no
                // valid index).
                const int id = naa.isValid() ? m_modell->id(naa.row()) : 0;
                if (id == m_valgtId)
                    return;
                m_valgtId = id;
                emit radValgt(id);
            });
    oppdaterKnapper();
}

bool Registerrutenett::les(int forelderId)
{
    // The focused row's Id is taken before reloading, because row numbers can shift.
    const int valgt = valgtRad() >= 0 ? m_modell->id(valgtRad()) : 0;
    const bool ok = m_modell->lesRegister(forelderId);
    const int rad = valgt > 0 ? m_modell->radForId(valgt) : -1;
    // Falls back to row 0 when the Id is gone or nothing was focused. velgRad ignores row 0 when
    // the model is empty.
    velgRad(rad >= 0 ? rad : 0);
    // Columns as wide as their texts, none wider than a third of the grid.
    m_rutenett->resizeColumnsToContents();
    // With a 900-pixel viewport the cap is 300. With 300 pixels a third is 100, so the cap is 160.
    // Each width gets 12 pixels of padding and is clamped from 70 to the cap, so content 40 wide
    // becomes 70.
    const int hoyst = std::max(160, m_rutenett->viewport()->width() / 3);
    for (int k = 0; k < m_modell->columnCount(); ++k)
        m_rutenett->setColumnWidth(k, std::clamp(m_rutenett->columnWidth(k) + 12, 70, hoyst));
    // An empty model gives no current-index change, so the cleared selection is sent explicitly.
    if (m_modell->rowCount() == 0 && m_valgtId != 0) {
        m_valgtId = 0;
        emit radValgt(0);
    }
    oppdaterKnapper();
    return ok;
}

void Registerrutenett::settRettigheter(const Radrettigheter &rettigheter)
{
    m_rettigheter = rettigheter;
    m_modell->settRettigheter(rettigheter);
    oppdaterKnapper();
}

void Registerrutenett::oppdaterKnapper()
{
    // A register without a parent field can always take new rows. Otherwise a parent above 0 must
    // have been read.
    const bool forelderOk = m_modell->beskrivelse().forelderfelt.isEmpty() || m_modell->forelder() > 0;
    m_ny->setEnabled(m_rettigheter.leggTil && forelderOk);
    m_slett->setEnabled(m_rettigheter.slette && m_modell->rowCount() > 0);
}

int Registerrutenett::valgtRad() const
{
    const QModelIndex i = m_rutenett->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void Registerrutenett::velgRad(int rad)
{
    if (rad >= 0 && rad < m_modell->rowCount())
        m_rutenett->setCurrentIndex(m_modell->index(rad, 0));
}

void Registerrutenett::settValg(int kolonne, const QList<Kolonnevalg> &valg)
{
    m_modell->settValg(kolonne, valg);
    // The old delegate is deleted later, not at once, since the grid may still be using it.
    if (QAbstractItemDelegate *gammel = m_rutenett->itemDelegateForColumn(kolonne))
        gammel->deleteLater();
    m_rutenett->setItemDelegateForColumn(
        kolonne, new Valgdelegat([valg](const QModelIndex &) { return valg; }, m_rutenett));
}

void Registerrutenett::nyRad()
{
    // The guard also covers calls that do not come from the button, so the rights hold for them
    // too.
    if (!m_ny->isEnabled())
        return;
    const int rad = m_modell->nyRad();
    if (rad >= 0)
        velgRad(rad);
    m_rutenett->setFocus(Qt::OtherFocusReason);
    oppdaterKnapper();
}

void Registerrutenett::slettRad()
{
    const int rad = valgtRad();
    if (!m_slett->isEnabled() || rad < 0)
        return;
    if (m_modell->slettRad(rad, m_kontekst.bruker().FulltNavn))
        velgRad(std::min(rad, m_modell->rowCount() - 1));
    oppdaterKnapper();
}

void Registerrutenett::oppslagEndret()
{
    for (const QString &navn : m_modell->beskrivelse().oppslag)
        m_kontekst.data().oppdaterOppslag(navn);
}
