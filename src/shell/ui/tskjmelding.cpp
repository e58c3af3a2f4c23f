/*
 * Shows a frameless message dialog and returns the answer code of the button that ends it. The
 * constructor builds the button set and the countdown from the message, connects the tick source,
 * lays out a draggable title strip, a read-only text field and three hidden buttons, and then
 * applies the set's texts and visibility. When the dialog is shown, the named button takes the
 * focus, and ticks start if a countdown is running. Each tick renews that button's text and clicks
 * it once the countdown says so. Every way out passes through done, which stops the ticks first;
 * Escape gives the set's cautious answer.
 */
#include "tskjmelding.h"

#include "foundation/tikkekilde.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSizeGrip>
#include <QVBoxLayout>

namespace {

// The window opens at this client size and cannot be shrunk below it.
constexpr QSize Klientflate(486, 186);
constexpr QSize Tekstflate(470, 116);
constexpr QSize Knappestorrelse(120, 25);

} // namespace

// The countdown takes the named button's text from m_sett, which is built first because it is
// declared before m_nedtelling. A null tick source is replaced by a one-second ticker owned by the
// window.
TskjMelding::TskjMelding(const Melding &melding, Tikkekilde *tikkekilde, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_sett(Knappesett::lag(melding.knapper, melding.standardKnapp))
    , m_nedtelling(melding.sekunder, m_sett.navngittKnapp().tekst)
    , m_tikkekilde(tikkekilde ? tikkekilde : new SekundTikker(this))
{
    setObjectName(QStringLiteral("TskjMelding"));
    // Reparenting makes the window own a tick source the caller passed in, so it is deleted with
    // the dialog.
    m_tikkekilde->setParent(this);
    connect(m_tikkekilde, &Tikkekilde::tikk, this, &TskjMelding::vedTikk);
    byggVindu(melding);
    // This must follow byggVindu, because it writes into the buttons that byggVindu creates.
    brukKnappesett();
}

void TskjMelding::byggVindu(const Melding &melding)
{
    setWindowTitle(melding.tittel);
    resize(Klientflate);
    setMinimumSize(Klientflate);

    auto *ramme = new QFrame(this);
    ramme->setObjectName(QStringLiteral("ramme"));
    ramme->setStyleSheet(QStringLiteral("QFrame#ramme { border: 2px solid palette(dark); }"));
    auto *ytre = new QVBoxLayout(this);
    ytre->setContentsMargins(0, 0, 0, 0);
    ytre->addWidget(ramme);

    m_tittel = new QLabel(melding.tittel, ramme);
    m_tittel->setObjectName(QStringLiteral("tittel"));
    m_tittel->setStyleSheet(QStringLiteral("QLabel { background: rgb(58, 96, 160); color: white; font-weight: bold;"
                                           " padding: 4px 8px; }"));
    m_tittel->installEventFilter(this); // the strip moves the window, as a caption bar would

    m_tekst = new QPlainTextEdit(ramme);
    m_tekst->setObjectName(QStringLiteral("tekst"));
    m_tekst->setPlainText(melding.tekst);
    m_tekst->setReadOnly(true);
    m_tekst->setFrameShape(QFrame::NoFrame);
    m_tekst->setFocusPolicy(Qt::NoFocus);
    m_tekst->setMinimumSize(Tekstflate);
    m_tekst->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgb(196, 218, 250); }"));

    auto *knapperad = new QHBoxLayout;
    knapperad->addStretch(1);
    // There are always exactly three slots; a set shows only the buttons it uses.
    static const char *const navn[] = {"btnFirst", "btnSecond", "btnThird"};
    for (int plass = 0; plass < 3; ++plass) {
        auto *knapp = new QPushButton(ramme);
        knapp->setObjectName(QLatin1StringView(navn[plass]));
        knapp->setFixedSize(Knappestorrelse);
        knapp->setAutoDefault(false); // Enter presses the named button, not the focused one
        knapp->hide();
        // The answer is read from m_sett when the button is clicked, not captured. It goes through
        // the overridden done, so the ticking stops before the dialog closes.
        connect(knapp, &QPushButton::clicked, this, [this, plass] { done(m_sett.knapper[plass].svar); });
        knapperad->addWidget(knapp);
        m_knapper[plass] = knapp;
    }
    // The size grip takes the place of the resizable border that the frameless window lacks.
    knapperad->addWidget(new QSizeGrip(ramme), 0, Qt::AlignBottom | Qt::AlignRight);

    auto *innhold = new QVBoxLayout(ramme);
    innhold->setContentsMargins(2, 2, 2, 2);
    innhold->setSpacing(6);
    innhold->addWidget(m_tittel);
    auto *tekstrad = new QHBoxLayout;
    tekstrad->setContentsMargins(6, 0, 6, 0);
    tekstrad->addWidget(m_tekst);
    innhold->addLayout(tekstrad, 1);
    knapperad->setContentsMargins(6, 0, 0, 0);
    innhold->addLayout(knapperad);
}

void TskjMelding::brukKnappesett()
{
    for (int plass = 0; plass < 3; ++plass) {
        const MeldingsKnapp &k = m_sett.knapper[plass];
        m_knapper[plass]->setText(k.tekst);
        m_knapper[plass]->setVisible(k.synlig());
    }
    // m_sett.navngitt is a slot index from 0 to 2 into m_knapper.
    QPushButton *navngitt = m_knapper[m_sett.navngitt];
    // Every set lets Enter press its named button, the one that counts down.
    navngitt->setDefault(true);
    navngitt->setFocus();
    // The named button's own label is replaced by the countdown's version of it.
    navngitt->setText(m_nedtelling.knappetekst());
}

void TskjMelding::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The focus is set again here because showing the dialog can move it away from what the
    // constructor chose.
    m_knapper[m_sett.navngitt]->setFocus();
    if (m_nedtelling.aktiv() && !m_nedtelling.ferdig())
        m_tikkekilde->start();
}

void TskjMelding::vedTikk()
{
    // Ticks that arrive while the dialog is hidden neither count down nor press anything.
    if (!isVisible())
        return;
    // tikk advances the countdown and returns true on the tick that should press the button.
    const bool trykk = m_nedtelling.tikk();
    QPushButton *navngitt = m_knapper[m_sett.navngitt];
    navngitt->setText(m_nedtelling.knappetekst());
    if (trykk)
        navngitt->click();
}

void TskjMelding::done(int svar)
{
    // Stopping first means no tick can reach vedTikk and click a button after the answer is given.
    m_tikkekilde->stopp();
    QDialog::done(svar);
}

void TskjMelding::reject()
{
    // Escape and closing the window both end with the set's cautious answer, never with the named
    // button's answer.
    done(m_sett.tryggSvar);
}

bool TskjMelding::eventFilter(QObject *objekt, QEvent *event)
{
    if (objekt == m_tittel) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *mus = static_cast<QMouseEvent *>(event);
            if (mus->button() == Qt::LeftButton) {
                m_drar = true;
                // The offset from the window's corner to the cursor is kept, so the window follows
                // the mouse. For example, a cursor at (500, 300) with the frame at (400, 250)
                // gives (100, 50), and a move to (520, 310) places the window at (420, 260).
                m_dragStart = mus->globalPosition().toPoint() - frameGeometry().topLeft();
                return true;
            }
            break;
        }
        case QEvent::MouseMove:
            if (m_drar) {
                move(static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_dragStart);
                return true;
            }
            break;
        // The release is not consumed; it only ends the drag.
        case QEvent::MouseButtonRelease:
            m_drar = false;
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objekt, event);
}
