/*
 * Builds the shift-plan page from two grids in a vertical splitter: the upper lists the
 * participant's assignments from Turnusmodell, and the lower shows the days of the selected row's
 * plan from Turnusdager. visDeltaker reads the assignments, and lesTildelinger restores or picks a
 * selection. Each change of current row reruns visDager and oppdaterKnapper, so the day grid and
 * the buttons follow the selection. Rights from settRettigheter and the presence of a Timeberegner
 * enable the buttons, and each action checks those conditions again before it acts. Read and write
 * failures go to the message service.
 */
#include "turnusside.h"

#include "participants/beregningssporsmal.h"
#include "participants/turnusdager.h"
#include "participants/turnusmodell.h"

#include "shell/ui/rutenett.h"
#include "shell/ui/valgdelegat.h"

#include "access/tbrukerinfo.h"
#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/sqlvalue.h"

#include <QApplication>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Button set handed to VisMelding for the delete question in slettTurnus.
constexpr int JaNei = 4;

}

TurnusSide::TurnusSide(SkjermKontekst &kontekst, QWidget *parent) : QWidget(parent), m_kontekst(kontekst)
{
    m_tildelinger = new Turnusmodell(kontekst.forbindelse(), this);
    m_dager = new Turnusdager(this);

    auto *layout = new QVBoxLayout(this);
    auto *knapper = new QHBoxLayout;
    m_ny = new QPushButton(QStringLiteral("Ny turnus"), this);
    m_ny->setObjectName(QStringLiteral("btnNyTurnus"));
    m_slett = new QPushButton(QStringLiteral("Slett turnus"), this);
    m_slett->setObjectName(QStringLiteral("btnSlettTurnus"));
    knapper->addWidget(m_ny);
    knapper->addWidget(m_slett);
    m_beregn = new QPushButton(QStringLiteral("Beregn timer"), this);
    m_beregn->setObjectName(QStringLiteral("btnBeregnTimer"));
    // Shown once there is a computation to run.
    m_beregn->setVisible(false);
    knapper->addWidget(m_beregn);
    knapper->addStretch(1);
    layout->addLayout(knapper);

    auto *deler = new QSplitter(Qt::Vertical, this);
    m_rutenett = new Rutenett(deler);
    m_rutenett->setObjectName(QStringLiteral("dbgTurnus"));
    m_rutenett->setModel(m_tildelinger);
    // Typing any key starts editing, so a newly added row's plan can be typed straight in; the day
    // grid below is set to never edit.
    m_rutenett->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    m_rutenett->settTomTekst(QStringLiteral("ingen turnuser funnet"));
    // The plans offered are read with the assignments.
    m_rutenett->setItemDelegateForColumn(Turnusmodell::Turnus, new Valgdelegat([this](const QModelIndex &) {
        return m_tildelinger->kolonner().value(Turnusmodell::Turnus).valg;
    }, m_rutenett));
    m_rutenett->setColumnWidth(Turnusmodell::Turnus, 220);
    m_dagRutenett = new Rutenett(deler);
    m_dagRutenett->setObjectName(QStringLiteral("dbgTurnusDager"));
    m_dagRutenett->setModel(m_dager);
    m_dagRutenett->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dagRutenett->settTomTekst(QStringLiteral("skriv inn antall uker for å generere turnusdager"));
    m_dagRutenett->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    deler->addWidget(m_rutenett);
    deler->addWidget(m_dagRutenett);
    layout->addWidget(deler, 1);

    connect(m_ny, &QPushButton::clicked, this, &TurnusSide::nyTurnus);
    connect(m_slett, &QPushButton::clicked, this, &TurnusSide::slettTurnus);
    connect(m_beregn, &QPushButton::clicked, this, &TurnusSide::beregnTimer);
    // Delete and compute depend on a selected row, so the buttons are re-evaluated together with
    // the day grid.
    connect(m_rutenett->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        visDager();
        oppdaterKnapper();
    });
    // A new plan chosen shows its days.
    connect(m_tildelinger, &Turnusmodell::tildelingLagret, this, [this] { visDager(); });
    oppdaterKnapper();
}

int TurnusSide::valgtRad() const
{
    const QModelIndex i = m_rutenett->currentIndex();
    // -1 means no selection; every caller tests for it before using the row.
    return i.isValid() ? i.row() : -1;
}

bool TurnusSide::velgTildeling(int id)
{
    const int rad = m_tildelinger->radForId(id);
    // An unlisted id leaves the selection as it was; the false result lets lesTildelinger fall
    // back to the first row.
    if (rad < 0)
        return false;
    m_rutenett->setCurrentIndex(m_tildelinger->index(rad, Turnusmodell::Turnus));
    return true;
}

void TurnusSide::visDeltaker(int deltakerId, const QString &deltakerNavn)
{
    const bool samme = deltakerId == m_deltakerId;
    m_deltakerId = deltakerId;
    m_deltakerNavn = deltakerNavn;
    // The selection is read before lesTildelinger re-reads the model. The current assignment is
    // kept only when the same participant is shown again. Example: re-showing participant 7 with
    // the row for id 31 selected reselects id 31 wherever it now sits. For another participant, or
    // with nothing selected, 0 is passed.
    const int valgt = samme && valgtRad() >= 0 ? m_tildelinger->id(valgtRad()) : 0;
    lesTildelinger(valgt);
}

void TurnusSide::lesTildelinger(int behold)
{
    m_tildelinger->lesDeltaker(m_deltakerId);
    // A read error is reported, but the page still carries on with whatever the model now holds.
    if (!m_tildelinger->feil().isEmpty())
        meldingstjeneste().visFeil(QStringLiteral("Får ikke lest turnusene.\n") + m_tildelinger->feil());
    if (!velgTildeling(behold) && m_tildelinger->rowCount() > 0)
        m_rutenett->setCurrentIndex(m_tildelinger->index(0, Turnusmodell::Turnus));
    // Called directly because no currentRowChanged fires when the current row stays the same or
    // the list is empty.
    visDager();
    oppdaterKnapper();
}

void TurnusSide::visDager()
{
    const int rad = valgtRad();
    // With no row selected, the days are read for plan id 0.
    const int turnusId = rad >= 0 ? m_tildelinger->turnusId(rad) : 0;
    if (!m_dager->les(m_kontekst.db(), turnusId))
        meldingstjeneste().visFeil(QStringLiteral("Får ikke lest turnusdagene.\n") + m_dager->feil());
}

void TurnusSide::settRettigheter(const Radrettigheter &rettigheter)
{
    m_rettigheter = rettigheter;
    // The model gets the rights too, so cell editing follows the same rights as the buttons.
    m_tildelinger->settRettigheter(rettigheter);
    oppdaterKnapper();
}

void TurnusSide::oppdaterKnapper()
{
    // Ny needs the add right and a participant id above 0. Slett needs the delete right and a
    // selection. Beregn needs a computation, the change right and a selection.
    m_ny->setEnabled(m_rettigheter.leggTil && m_deltakerId > 0);
    m_slett->setEnabled(m_rettigheter.slette && valgtRad() >= 0);
    m_beregn->setEnabled(m_beregner && m_rettigheter.endre && valgtRad() >= 0);
}

void TurnusSide::settTimeberegner(Timeberegner beregner)
{
    m_beregner = std::move(beregner);
    // An empty std::function hides the button; a set one shows it.
    m_beregn->setVisible(bool(m_beregner));
    oppdaterKnapper();
}

void TurnusSide::beregnTimer()
{
    const int rad = valgtRad();
    // The button's conditions are checked again, and the context's lagreVentende must return true;
    // otherwise the method returns silently.
    if (!m_beregner || !m_rettigheter.endre || rad < 0 || !m_kontekst.lagreVentende())
        return;
    const QDate start = SqlValue::toDate(m_tildelinger->verdi(rad, QStringLiteral("StartDato")));
    if (!start.isValid()) {
        Beregningssporsmal::startdatoMangler();
        return;
    }
    // No mode (nullopt) means the user cancelled the question.
    const std::optional<Beregningsmodus> modus = Beregningssporsmal::still();
    if (!modus)
        return;
    const QDate slutt = SqlValue::toDate(m_tildelinger->verdi(rad, QStringLiteral("SluttDato")));
    QString feil;
    // The wait cursor is restored before any error, so the message is not shown under it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An open-ended assignment runs from its start to idag() plus 365 days.
    const bool ok = m_beregner(m_deltakerId, *modus, start, slutt.isValid() ? slutt : idag().addDays(365), &feil);
    QApplication::restoreOverrideCursor();
    if (!ok)
        meldingstjeneste().visFeil(QStringLiteral("Får ikke beregnet timer.\n") + feil);
}

void TurnusSide::nyTurnus()
{
    if (!m_rettigheter.leggTil || m_deltakerId <= 0 || !m_kontekst.lagreVentende())
        return;
    // The new row starts on idag(), which is today unless settIdag set a day; a negative row means
    // the insert failed.
    const int rad = m_tildelinger->nyTurnus(idag());
    if (rad < 0) {
        meldingstjeneste().visFeil(QStringLiteral("Får ikke lagt til turnus.\n") + m_tildelinger->feil());
        return;
    }
    // The user picks the plan next.
    m_rutenett->setCurrentIndex(m_tildelinger->index(rad, Turnusmodell::Turnus));
    m_rutenett->setFocus(Qt::OtherFocusReason);
    visDager();
    oppdaterKnapper();
}

void TurnusSide::slettTurnus()
{
    const int rad = valgtRad();
    if (!m_rettigheter.slette || rad < 0)
        return;
    // The name is taken before the row is removed.
    const QString navn = m_tildelinger->turnusnavn(rad);
    if (VisMelding(QStringLiteral("Vil du slette turnusen ") + navn + QLatin1Char('?'), QStringLiteral("Slette valgt turnus"),
                   JaNei, QStringLiteral("IDNo"))
        != SvarJa)
        return;
    // A failed delete leaves the page as it was, with no message from here.
    if (!m_tildelinger->slettTurnus(rad, m_deltakerNavn, m_kontekst.bruker().FulltNavn))
        return;
    if (m_tildelinger->rowCount() > 0)
        m_rutenett->setCurrentIndex(m_tildelinger->index(qMin(rad, m_tildelinger->rowCount() - 1), Turnusmodell::Turnus));
    visDager();
    oppdaterKnapper();
}
