/*
 * The absence page of the participant form. The upper grid edits the participant's absence reports
 * through Fravermeldingmodell, with new and delete buttons and a filter for the last twelve
 * months. The lower grid shows a per-month overview from Fraveroversikt for the chosen year.
 * visDeltaker sets the participant and reads both. The filter rereads both, and the year choice
 * rereads only the overview. "Frisk opp" first runs the calculator for the whole year, then
 * rereads the overview. Rights given to settRettigheter go to the model and gate the new and
 * delete buttons.
 */
#include "fraverside.h"

#include "participants/fravermeldingmodell.h"
#include "participants/fraveroversikt.h"

#include "shell/ui/rutenett.h"
#include "shell/ui/valgdelegat.h"

#include "access/tbrukerinfo.h"
#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int JaNei = 4;

}

FraverSide::FraverSide(SkjermKontekst &kontekst, QWidget *parent) : QWidget(parent), m_kontekst(kontekst)
{
    m_meldinger = new Fravermeldingmodell(kontekst.forbindelse(), this);
    // The absence types are read once here, and the Type delegate looks them up each time a cell
    // is edited.
    m_meldinger->lesTyper();
    m_oversikt = new Fraveroversikt(this);

    auto *layout = new QVBoxLayout(this);
    auto *knapper = new QHBoxLayout;
    m_ny = new QPushButton(QStringLiteral("Ny fraværsmelding"), this);
    m_ny->setObjectName(QStringLiteral("btnNyFravar"));
    m_slett = new QPushButton(QStringLiteral("Slett fraværsmelding"), this);
    m_slett->setObjectName(QStringLiteral("btnSlettFravar"));
    m_tolvManeder = new QCheckBox(QStringLiteral("Vis kun siste 12 måneder"), this);
    m_tolvManeder->setObjectName(QStringLiteral("chkSiste12"));
    // A filter, not a change: the write right does not lock it.
    m_tolvManeder->setProperty("alltidAktiv", true);
    knapper->addWidget(m_ny);
    knapper->addWidget(m_slett);
    knapper->addSpacing(16);
    knapper->addWidget(m_tolvManeder);
    knapper->addStretch(1);
    layout->addLayout(knapper);

    auto *deler = new QSplitter(Qt::Vertical, this);
    m_rutenett = new Rutenett(deler);
    m_rutenett->setObjectName(QStringLiteral("dbgFravar"));
    m_rutenett->setModel(m_meldinger);
    // Several rows can be selected, and slettMeldinger deletes them all.
    m_rutenett->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Typing any key in a cell starts editing.
    m_rutenett->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    m_rutenett->settTomTekst(QStringLiteral("ingen fraværsføringer funnet"));
    // Header clicks do nothing.
    m_rutenett->horizontalHeader()->setSectionsClickable(false);
    // The choices are those read from the register when the cell is edited.
    m_rutenett->setItemDelegateForColumn(Fravermeldingmodell::Type, new Valgdelegat([this](const QModelIndex &) {
        return m_meldinger->kolonner().value(Fravermeldingmodell::Type).valg;
    }, m_rutenett));
    m_rutenett->setColumnWidth(Fravermeldingmodell::FraDato, 90);
    m_rutenett->setColumnWidth(Fravermeldingmodell::TilDato, 90);
    m_rutenett->setColumnWidth(Fravermeldingmodell::Type, 200);
    m_rutenett->setColumnWidth(Fravermeldingmodell::Beskrivelse, 220);

    auto *oversikt = new QGroupBox(QStringLiteral("Oversikt per måned"), deler);
    auto *oversiktLayout = new QVBoxLayout(oversikt);
    auto *valg = new QHBoxLayout;
    m_ar = new QComboBox(oversikt);
    m_ar->setObjectName(QStringLiteral("cmbAr"));
    // Like the filter, the year choice and "Frisk opp" only read, so they stay active without the
    // write right.
    m_ar->setProperty("alltidAktiv", true);
    for (int ar : Fraveroversikt::ar())
        m_ar->addItem(QString::number(ar), ar);
    const int iAr = m_ar->findData(idag().year());
    // Starts on today's year; when that year is not offered, the last entry is chosen.
    m_ar->setCurrentIndex(iAr >= 0 ? iAr : m_ar->count() - 1);
    m_friskOpp = new QPushButton(QStringLiteral("Frisk opp"), oversikt);
    m_friskOpp->setObjectName(QStringLiteral("btnFriskOpp"));
    m_friskOpp->setProperty("alltidAktiv", true);
    valg->addWidget(new QLabel(QStringLiteral("År"), oversikt));
    valg->addWidget(m_ar);
    valg->addWidget(m_friskOpp);
    valg->addStretch(1);
    oversiktLayout->addLayout(valg);
    m_oversiktRutenett = new Rutenett(oversikt);
    m_oversiktRutenett->setObjectName(QStringLiteral("dbgOversikt"));
    m_oversiktRutenett->setModel(m_oversikt);
    m_oversiktRutenett->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_oversiktRutenett->settTomTekst(QStringLiteral("ingen føringer funnet for valgt år"));
    // The nine columns share the width, so the whole year shows without scrolling.
    m_oversiktRutenett->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Every column already stretches, so the last one gets no extra room.
    m_oversiktRutenett->horizontalHeader()->setStretchLastSection(false);
    m_oversiktRutenett->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    oversiktLayout->addWidget(m_oversiktRutenett, 1);
    deler->addWidget(m_rutenett);
    deler->addWidget(oversikt);
    // The twelve months want the room.
    deler->setStretchFactor(0, 1);
    deler->setStretchFactor(1, 2);
    layout->addWidget(deler, 1);

    connect(m_ny, &QPushButton::clicked, this, &FraverSide::nyMelding);
    connect(m_slett, &QPushButton::clicked, this, &FraverSide::slettMeldinger);
    connect(m_friskOpp, &QPushButton::clicked, this, &FraverSide::friskOpp);
    // Toggling the filter rereads both the reports and the overview.
    connect(m_tolvManeder, &QCheckBox::toggled, this, [this] {
        lesMeldinger();
        lesOversikt();
    });
    connect(m_ar, &QComboBox::currentIndexChanged, this, [this] { lesOversikt(); });
    // The delete button's text and enabled state follow selection changes, resets and removed
    // rows.
    connect(m_rutenett->selectionModel(), &QItemSelectionModel::selectionChanged, this, &FraverSide::oppdaterKnapper);
    connect(m_meldinger, &QAbstractItemModel::modelReset, this, &FraverSide::oppdaterKnapper);
    connect(m_meldinger, &QAbstractItemModel::rowsRemoved, this, &FraverSide::oppdaterKnapper);
    oppdaterKnapper();
}

int FraverSide::valgtAr() const
{
    return m_ar->currentData().toInt();
}

// The distinct rows of all selected cells, sorted. For example, cells (3,0), (1,2) and (3,1) give
// [1,3]. With no selection the current row is used, and with neither the list is empty.
QList<int> FraverSide::valgteRader() const
{
    QList<int> rader;
    for (const QModelIndex &i : m_rutenett->selectionModel()->selectedIndexes()) {
        if (!rader.contains(i.row()))
            rader << i.row();
    }
    std::sort(rader.begin(), rader.end());
    if (rader.isEmpty() && m_rutenett->currentIndex().isValid())
        rader << m_rutenett->currentIndex().row();
    return rader;
}

// The contact Id is stored for new reports and the name for delete logging.
void FraverSide::visDeltaker(int deltakerId, int kontaktId, const QString &deltakerNavn)
{
    m_deltakerId = deltakerId;
    m_kontaktId = kontaktId;
    m_deltakerNavn = deltakerNavn;
    lesMeldinger();
    lesOversikt();
}

void FraverSide::lesMeldinger()
{
    // A failed read whose error text is empty is not reported to the user.
    if (!m_meldinger->lesDeltaker(m_deltakerId, m_tolvManeder->isChecked(), idag()) && !m_meldinger->feil().isEmpty())
        meldingstjeneste().visFeil(QStringLiteral("Får ikke lest fraværsmeldingene.\n") + m_meldinger->feil());
    oppdaterKnapper();
}

void FraverSide::lesOversikt()
{
    if (!m_oversikt->les(m_kontekst.db(), m_deltakerId, valgtAr()))
        meldingstjeneste().visFeil(QStringLiteral("Får ikke lest oversikten over fravær.\n") + m_oversikt->feil());
}

void FraverSide::settRettigheter(const Radrettigheter &rettigheter)
{
    m_rettigheter = rettigheter;
    m_meldinger->settRettigheter(rettigheter);
    oppdaterKnapper();
}

void FraverSide::oppdaterKnapper()
{
    const int valgte = int(valgteRader().size());
    m_slett->setText(valgte > 1 ? QStringLiteral("Slett fraværsmeldinger") : QStringLiteral("Slett fraværsmelding"));
    // Adding needs the leggTil right and a participant.
    m_ny->setEnabled(m_rettigheter.leggTil && m_deltakerId > 0);
    // Enabled whenever there are rows, even with nothing selected; slettMeldinger then falls back
    // to the first row.
    m_slett->setEnabled(m_rettigheter.slette && m_meldinger->rowCount() > 0);
}

void FraverSide::nyMelding()
{
    // Stops unless the right is there, a participant is shown, and pending edits could be saved.
    if (!m_rettigheter.leggTil || m_deltakerId <= 0 || !m_kontekst.lagreVentende())
        return;
    // A filter of the twelve months still shows it: it starts today.
    const int rad = m_meldinger->nyMelding(m_kontaktId);
    if (rad < 0) {
        meldingstjeneste().visFeil(QStringLiteral("Får ikke lagt til fraværsmelding.\n") + m_meldinger->feil());
        return;
    }
    // The cursor goes to the new row's TilDato cell and focus moves to the grid, so the user can
    // type there straight away.
    m_rutenett->setCurrentIndex(m_meldinger->index(rad, Fravermeldingmodell::TilDato));
    m_rutenett->setFocus(Qt::OtherFocusReason);
    oppdaterKnapper();
}

void FraverSide::slettMeldinger()
{
    if (!m_rettigheter.slette || m_meldinger->rowCount() == 0)
        return;
    QList<int> rader = valgteRader();
    // With no selection and no current row, the first report is the one deleted.
    if (rader.isEmpty())
        rader << 0;
    const bool flere = rader.size() > 1;
    const int svar = flere
        ? VisMelding(QStringLiteral("Er du sikker på at du vil slette merkede fraværsmeldinger?"),
                     QStringLiteral("Slette fraværsmeldinger"), JaNei, QStringLiteral("IDNo"))
        : VisMelding(QStringLiteral("Er du sikker på at du vil slette fraværsmeldingen?"),
                     QStringLiteral("Slette fraværsmelding"), JaNei, QStringLiteral("IDNo"));
    if (svar != SvarJa)
        return;
    // The cursor returns to the first deleted position, clamped to the last row. For example,
    // deleting rows [4,5] of 6 leaves 4 rows, so the cursor goes to row min(4,3) = 3.
    const int forste = rader.first();
    m_meldinger->slettMeldinger(rader, m_deltakerNavn, m_kontekst.bruker().FulltNavn);
    m_rutenett->clearSelection();
    if (m_meldinger->rowCount() > 0)
        m_rutenett->setCurrentIndex(m_meldinger->index(qMin(forste, m_meldinger->rowCount() - 1), 0));
    oppdaterKnapper();
}

void FraverSide::friskOpp()
{
    if (!m_kontekst.lagreVentende())
        return;
    // The wait cursor is restored before any error dialog appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString feil;
    const int ar = valgtAr();
    // The automatic rows of the whole year, then the summary.
    const bool beregnet = !m_beregner || m_deltakerId <= 0
        || m_beregner(m_deltakerId, Beregningsmodus::Automatisk, QDate(ar, 1, 1), QDate(ar, 12, 31), &feil);
    // Without a calculator or a participant, beregnet stays true and only the overview is reread.
    // The overview is also reread when the calculation fails.
    lesOversikt();
    QApplication::restoreOverrideCursor();
    if (!beregnet)
        meldingstjeneste().visFeil(QStringLiteral("Får ikke beregnet timer.\n") + feil);
}
