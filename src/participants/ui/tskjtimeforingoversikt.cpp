/*
 * Shows one day's hour registrations in a grid whose columns are grouped under band headings taken
 * from Timeforingmodell. A Norwegian date chooser picks the day; a change of day is acted on 400
 * ms after the last dateChanged, or at once when editing finishes. nyDag only refills when the
 * chosen day differs from the model's, and fyll first stores any cell being edited, then fills the
 * model for the user's access and that day, showing the model's error if it fails.
 */
#include "tskjtimeforingoversikt.h"

#include "participants/timeforingmodell.h"

#include "shell/ui/bandhode.h"
#include "shell/ui/rutenett.h"

#include "foundation/meldingstjeneste.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace {

// A filter, not a change: the day chooser stays usable without the write right.
void alltidAktiv(QWidget *w)
{
    // Set on the widget and on each child it has at this call, which is why the calendar popup is
    // marked as well.
    w->setProperty("alltidAktiv", true);
    for (QWidget *barn : w->findChildren<QWidget *>())
        barn->setProperty("alltidAktiv", true);
}

}

TskjTimeforingOversikt::TskjTimeforingOversikt(SkjermKontekst &kontekst, QWidget *parent)
    : TskjSkjemaBase(kontekst, navn(), parent)
{
    m_timeforinger = new Timeforingmodell(kontekst.forbindelse(), this);

    auto *valg = new QHBoxLayout;
    auto *ledetekst = new QLabel(QStringLiteral("Velg dato"), this);
    m_dato = new QDateEdit(this);
    m_dato->setObjectName(QStringLiteral("dtpDato"));
    const QLocale norsk(QLocale::NorwegianBokmal, QLocale::Norway);
    m_dato->setLocale(norsk);
    m_dato->setDisplayFormat(norsk.dateFormat(QLocale::LongFormat));
    m_dato->setCalendarPopup(true);
    m_dato->calendarWidget()->setLocale(norsk);
    m_dato->calendarWidget()->setFirstDayOfWeek(Qt::Monday);
    // Room for every weekday's short name ("man." was cut to "m…").
    m_dato->calendarWidget()->setMinimumWidth(280);
    m_dato->setDate(QDate::currentDate());
    m_dato->setMinimumWidth(220);
    alltidAktiv(m_dato);
    alltidAktiv(m_dato->calendarWidget());
    ledetekst->setBuddy(m_dato);
    valg->addWidget(ledetekst);
    valg->addWidget(m_dato);
    valg->addStretch(1);
    innhold()->addLayout(valg);

    m_rutenett = new Rutenett(this);
    m_rutenett->setObjectName(QStringLiteral("dbgTimeforing"));
    auto *hode = new Bandhode(m_rutenett);
    QList<Bandhode::Band> band;
    // The model's bands are copied into the header, each with its title and its first and last
    // column.
    for (const Timeforingmodell::Band &b : Timeforingmodell::band())
        band << Bandhode::Band {b.tittel, b.forste, b.siste};
    hode->settBand(band);
    m_rutenett->setHorizontalHeader(hode);
    m_rutenett->setModel(m_timeforinger);
    m_rutenett->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_rutenett->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    m_rutenett->settTomTekst(tomTekst());
    hode->setStretchLastSection(false);
    // The whole day fits a common screen without scrolling sideways.
    m_rutenett->setColumnWidth(Timeforingmodell::Navn, 190);
    m_rutenett->setColumnWidth(Timeforingmodell::Kommentar, 170);
    // Every column from Planlagt up to the last is 64 px wide, except Ferie at 48 px.
    for (int k = Timeforingmodell::Planlagt; k < Timeforingmodell::AntallKolonner; ++k)
        m_rutenett->setColumnWidth(k, k == Timeforingmodell::Ferie ? 48 : 64);
    innhold()->addWidget(m_rutenett, 1);

    m_datoPause = new QTimer(this);
    m_datoPause->setSingleShot(true);
    m_datoPause->setInterval(400);
    connect(m_datoPause, &QTimer::timeout, this, &TskjTimeforingOversikt::nyDag);
    // Each dateChanged restarts the single-shot timer, so stepping through three days quickly
    // gives one refill 400 ms after the last step.
    connect(m_dato, &QDateEdit::dateChanged, m_datoPause, qOverload<>(&QTimer::start));
    // Finishing the edit refills at once; nyDag skips it when the timer already loaded that day.
    connect(m_dato, &QDateEdit::editingFinished, this, &TskjTimeforingOversikt::nyDag);

    settTittel(QStringLiteral("Timeføring"));
}

QDate TskjTimeforingOversikt::dag() const
{
    return m_dato->date();
}

void TskjTimeforingOversikt::settDag(const QDate &dag)
{
    {
        // Blocking keeps dateChanged from starting the timer; the refill runs directly below.
        const QSignalBlocker blokk(m_dato);
        m_dato->setDate(dag);
    }
    fyll();
}

void TskjTimeforingOversikt::lesData(Oppdatering hva)
{
    Q_UNUSED(hva);
    fyll();
}

void TskjTimeforingOversikt::skrivebeskyttEkstra(bool kanRedigere)
{
    // The model takes the opposite of the edit right: it is read-only when the user may not edit.
    m_timeforinger->settSkrivebeskyttet(!kanRedigere);
}

void TskjTimeforingOversikt::nyDag()
{
    // An invalid date, or the day already loaded, leaves the grid as it is.
    if (dag().isValid() && dag() != m_timeforinger->dag())
        fyll();
}

void TskjTimeforingOversikt::fyll()
{
    // A pending timeout would otherwise load the same day a second time.
    m_datoPause->stop();
    // A cell being typed in is stored (its editor loses focus) before the lines are read again.
    if (QWidget *fokus = QApplication::focusWidget(); fokus && fokus != m_rutenett && m_rutenett->isAncestorOf(fokus))
        m_rutenett->setFocus(Qt::OtherFocusReason);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = m_timeforinger->fyll(kontekst().tilgang(), dag());
    // The cursor is restored before any error message is shown.
    QApplication::restoreOverrideCursor();
    if (!ok)
        meldingstjeneste().visFeil(m_timeforinger->feil());
}
