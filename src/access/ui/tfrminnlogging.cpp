/*
 * Runs the start-up checks and the login in one modal window, through the Innloggingsforlop it
 * holds by reference. The first show schedules startSjekk once. Its result either opens the login
 * form or switches the page stack to the error overview and marks the step list failed. Each "Ok",
 * or Return in the password field, goes to loggInn, and the answer decides whether fields are
 * cleared, a timer locks the form, the overview is shown, or the dialog is accepted or rejected.
 * Every reject stops the timer and calls avslutt on the flow first.
 */
#include "tfrminnlogging.h"

#include "stegliste.h"

#include "access/innloggingsforlop.h"
#include "foundation/tprog.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Long enough for the window to be painted before the checks hold the UI thread.
constexpr int SjekkForsinkelseMs = 150;

// Heading label shared by both pages: 1.45 times the label's own point size, so a 10 pt font
// becomes 14.5 pt, bold and in the side panel's dark blue.
QLabel *overskrift(const QString &tekst, QWidget *eier)
{
    auto *etikett = new QLabel(tekst, eier);
    QFont f = etikett->font();
    f.setPointSizeF(f.pointSizeF() * 1.45);
    f.setBold(true);
    etikett->setFont(f);
    etikett->setStyleSheet(QStringLiteral("color: #1f3b63;"));
    return etikett;
}

} // namespace

TfrmInnlogging::TfrmInnlogging(Innloggingsforlop &forlop, const TProg &prog, QWidget *parent)
    : QDialog(parent), m_forlop(forlop)
{
    setObjectName(QStringLiteral("TfrmInnlogging"));
    setWindowTitle(prog.Tittel);
    setModal(true);

    auto *rot = new QHBoxLayout(this);
    rot->setContentsMargins(0, 0, 0, 0);
    rot->setSpacing(0);
    rot->addWidget(byggSidepanel(prog));

    // Page order matters: index 0 is the login and index 1 is the error overview, which
    // visFeiloversikt selects by number.
    m_sider = new QStackedWidget(this);
    m_sider->addWidget(byggHoved());
    m_sider->addWidget(byggFeiloversikt());
    rot->addWidget(m_sider, 1);

    m_ventetimer = new QTimer(this);
    m_ventetimer->setSingleShot(true);
    // Ends a lockout set by ventTil: the notice is hidden, the form reopens and focus goes to the
    // password field, because the user name is kept.
    connect(m_ventetimer, &QTimer::timeout, this, [this] {
        m_vent->hide();
        settKnapper(true);
        m_passord->setFocus();
    });

    // Registered before the checks can start, so each step the flow reports is marked in the side
    // list as it begins.
    m_forlop.settStegMelder([this](OppstartsSteg steg) {
        m_steg->settGjeldende(steg);
        // The checks run on this thread: show the step before it starts.
        m_steg->repaint();
    });

    // The form stays disabled until klarForInnlogging, so nothing can be submitted before the
    // checks have passed. The fixed 660 by 400 size leaves 410 pixels beside the 250-pixel panel.
    settKnapper(false);
    setFixedSize(660, 400);
}

// Creates m_steg, which the step reporter and visFeiloversikt use later. The style sheet is scoped
// by the object name, so only this panel gets the gradient and white labels; WA_StyledBackground
// makes the plain QWidget paint it.
QWidget *TfrmInnlogging::byggSidepanel(const TProg &prog)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("sidepanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setFixedWidth(250);
    panel->setStyleSheet(QStringLiteral(
        "QWidget#sidepanel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1f3b63, stop:1 #2e5f94); }"
        "QWidget#sidepanel QLabel { color: white; background: transparent; }"));

    auto *tittel = new QLabel(prog.Tittel, panel);
    tittel->setObjectName(QStringLiteral("lblTittel"));
    QFont f = tittel->font();
    f.setPointSizeF(f.pointSizeF() * 2.0);
    f.setBold(true);
    tittel->setFont(f);

    auto *versjon = new QLabel(QStringLiteral("Versjon %1 (Datert %2)").arg(prog.Versjon, prog.Datert), panel);
    versjon->setObjectName(QStringLiteral("lblVersjon"));
    versjon->setStyleSheet(QStringLiteral("color: rgba(255,255,255,180);"));

    auto *strek = new QWidget(panel);
    strek->setFixedHeight(1);
    strek->setAttribute(Qt::WA_StyledBackground);
    strek->setStyleSheet(QStringLiteral("background: rgba(255,255,255,60);"));

    m_steg = new Stegliste(panel);

    auto *lag = new QVBoxLayout(panel);
    lag->setContentsMargins(24, 28, 20, 24);
    lag->setSpacing(4);
    lag->addWidget(tittel);
    lag->addWidget(versjon);
    lag->addSpacing(18);
    lag->addWidget(strek);
    lag->addSpacing(18);
    lag->addWidget(m_steg);
    lag->addStretch(1);
    return panel;
}

QWidget *TfrmInnlogging::byggHoved()
{
    auto *side = new QWidget(this);
    side->setObjectName(QStringLiteral("Hoved"));

    m_brukernavn = new QLineEdit(side);
    m_brukernavn->setObjectName(QStringLiteral("edtBrukernavn"));
    // Both fields send their events to this dialog, so eventFilter can turn Return into "next
    // field" or "submit".
    m_brukernavn->installEventFilter(this);
    m_passord = new QLineEdit(side);
    m_passord->setObjectName(QStringLiteral("edtPassord"));
    m_passord->setEchoMode(QLineEdit::Password);
    // Code 42 is the asterisk, so typed characters show as '*' rather than the style's default
    // mask.
    m_passord->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    m_passord->installEventFilter(this);
    for (QLineEdit *felt : {m_brukernavn, m_passord})
        felt->setMinimumHeight(28);

    auto *skjema = new QFormLayout;
    skjema->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    skjema->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    skjema->setVerticalSpacing(12);
    for (QLineEdit *felt : {m_brukernavn, m_passord}) {
        auto *etikett = new QLabel(felt == m_brukernavn ? QStringLiteral("Brukernavn") : QStringLiteral("Passord"), side);
        // As tall as the field, so the text sits on the field's middle line.
        etikett->setMinimumHeight(felt->minimumHeight());
        etikett->setBuddy(felt);
        skjema->addRow(etikett, felt);
    }

    // The fixed refusal text is shown after a failed login and hidden again only by a successful
    // one.
    m_feil = new QLabel(QStringLiteral("Feil brukernavn eller passord"), side);
    m_feil->setObjectName(QStringLiteral("lblFeil"));
    m_feil->setStyleSheet(QStringLiteral("color: #c62828; font-weight: bold;"));
    m_feil->hide();
    m_vent = new QLabel(side);
    m_vent->setObjectName(QStringLiteral("lblVent"));
    m_vent->setStyleSheet(QStringLiteral("color: #555;"));
    m_vent->setWordWrap(true);
    m_vent->hide();
    // Problems that do not stop the start (a bad settings value, an
    // installation file open to others) are shown while the user logs in.
    m_advarsler = new QLabel(side);
    m_advarsler->setObjectName(QStringLiteral("lblAdvarsler"));
    m_advarsler->setStyleSheet(QStringLiteral("color: #8a5a00;"));
    m_advarsler->setWordWrap(true);
    m_advarsler->hide();

    m_ok = new QPushButton(QStringLiteral("Ok"), side);
    m_ok->setObjectName(QStringLiteral("tbtnOk"));
    m_ok->setDefault(true);
    m_avbryt = new QPushButton(QStringLiteral("Avbryt"), side);
    m_avbryt->setObjectName(QStringLiteral("tbtnAvbryt"));
    // With auto-default off, focusing Avbryt does not take the default role from Ok.
    m_avbryt->setAutoDefault(false);
    for (QPushButton *knapp : {m_ok, m_avbryt})
        knapp->setMinimumSize(96, 30);
    connect(m_ok, &QPushButton::clicked, this, &TfrmInnlogging::tbtnOkClick);
    // Goes to the overridden reject, so cancelling also ends the flow.
    connect(m_avbryt, &QPushButton::clicked, this, &TfrmInnlogging::reject);

    auto *knapperad = new QHBoxLayout;
    knapperad->addStretch(1);
    knapperad->addWidget(m_ok);
    knapperad->addWidget(m_avbryt);

    auto *lag = new QVBoxLayout(side);
    lag->setContentsMargins(32, 32, 32, 24);
    lag->setSpacing(10);
    lag->addWidget(overskrift(QStringLiteral("Innlogging"), side));
    auto *hjelp = new QLabel(QStringLiteral("Skriv inn brukernavn og passord for å starte Vekra Tiltak."), side);
    hjelp->setWordWrap(true);
    hjelp->setStyleSheet(QStringLiteral("color: #555;"));
    lag->addWidget(hjelp);
    lag->addSpacing(14);
    lag->addLayout(skjema);
    lag->addSpacing(4);
    lag->addWidget(m_feil);
    lag->addWidget(m_vent);
    lag->addWidget(m_advarsler);
    lag->addStretch(1);
    lag->addLayout(knapperad);
    return side;
}

// The error page, filled by visFeiloversikt; the row chosen in the list is shown in full below it
// through visValgtFeil.
QWidget *TfrmInnlogging::byggFeiloversikt()
{
    auto *side = new QWidget(this);
    side->setObjectName(QStringLiteral("Feiloversikt"));

    auto *ikon = new QLabel(side);
    ikon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    auto *topp = new QHBoxLayout;
    topp->addWidget(ikon);
    topp->addWidget(overskrift(QStringLiteral("Feiloversikt"), side), 1);

    auto *forklaring = new QLabel(QStringLiteral("Vekra Tiltak kan ikke startes. Disse feilene ble funnet under "
                                                 "oppstart; velg en linje for å se hele teksten."),
                                  side);
    forklaring->setWordWrap(true);

    m_feilliste = new QTreeWidget(side);
    m_feilliste->setObjectName(QStringLiteral("lstFeil"));
    m_feilliste->setHeaderLabels({QStringLiteral("Feil"), QStringLiteral("Kode")});
    m_feilliste->setRootIsDecorated(false);
    m_feilliste->setAlternatingRowColors(true);
    // Column 0 takes all spare width and the code column fits its numbers. Long texts are cut off
    // in the list and can be read in the tooltip or the detail label.
    m_feilliste->header()->setStretchLastSection(false);
    m_feilliste->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_feilliste->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    connect(m_feilliste, &QTreeWidget::currentItemChanged, this, &TfrmInnlogging::visValgtFeil);

    m_feildetalj = new QLabel(side);
    m_feildetalj->setObjectName(QStringLiteral("lblFeildetalj"));
    m_feildetalj->setWordWrap(true);
    // Selectable so the user can copy the full error text.
    m_feildetalj->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_feildetalj->setMinimumHeight(48);
    m_feildetalj->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    m_lukk = new QPushButton(QStringLiteral("Lukk Vekra Tiltak"), side);
    m_lukk->setObjectName(QStringLiteral("btnLukk"));
    m_lukk->setMinimumHeight(30);
    // Closing from the overview also goes through reject, the same way as Avbryt.
    connect(m_lukk, &QPushButton::clicked, this, &TfrmInnlogging::reject);
    auto *knapperad = new QHBoxLayout;
    knapperad->addStretch(1);
    knapperad->addWidget(m_lukk);

    auto *lag = new QVBoxLayout(side);
    lag->setContentsMargins(24, 24, 24, 20);
    lag->setSpacing(10);
    lag->addLayout(topp);
    lag->addWidget(forklaring);
    lag->addWidget(m_feilliste, 1);
    lag->addWidget(m_feildetalj);
    lag->addLayout(knapperad);
    return side;
}

void TfrmInnlogging::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_startet limits the checks to the first show; showing the window again does not rerun them.
    if (m_startet)
        return;
    m_startet = true;
    QTimer::singleShot(SjekkForsinkelseMs, this, &TfrmInnlogging::startSjekk);
}

// start() holds this thread until the checks finish, and only the step reporter's repaints update
// the window meanwhile. True opens the login form; false shows the overview.
void TfrmInnlogging::startSjekk()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool klar = m_forlop.start();
    QApplication::restoreOverrideCursor();
    if (klar)
        klarForInnlogging();
    else
        visFeiloversikt();
}

// Problems that did not stop the start are listed one per line: code 7 with text "X" gives
// "Advarsel (feilkode 7): X". The label stays hidden when there are none.
void TfrmInnlogging::klarForInnlogging()
{
    QStringList advarsler;
    for (const StartupProblem &p : m_forlop.problemer())
        advarsler << QStringLiteral("Advarsel (feilkode %1): %2").arg(p.kode).arg(p.tekst);
    m_advarsler->setText(advarsler.join(QLatin1Char('\n')));
    m_advarsler->setVisible(!advarsler.isEmpty());
    settKnapper(true);
    m_brukernavn->setFocus();
}

// Switches both buttons and both fields together; ventTil re-enables only Avbryt afterwards.
void TfrmInnlogging::settKnapper(bool pa)
{
    m_ok->setEnabled(pa);
    m_avbryt->setEnabled(pa);
    m_brukernavn->setEnabled(pa);
    m_passord->setEnabled(pa);
}

void TfrmInnlogging::tbtnOkClick()
{
    // The event filter calls this directly on Return, bypassing the button, so the check keeps a
    // locked form from submitting.
    if (!m_ok->isEnabled())
        return;
    // Locked before loggInn so a second submit cannot start while it runs; each case below decides
    // whether to reopen the form.
    settKnapper(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Innlogging::Svar svar = m_forlop.loggInn(m_brukernavn->text(), m_passord->text());
    QApplication::restoreOverrideCursor();

    switch (svar.utfall) {
    // An empty user name only reopens the form with that field cleared and focused; the refusal
    // text is not shown.
    case Innlogging::Utfall::TomtBrukernavn:
        settKnapper(true);
        m_brukernavn->clear();
        m_brukernavn->setFocus();
        return;
    case Innlogging::Utfall::TomtPassord:
        settKnapper(true);
        m_passord->clear();
        m_passord->setFocus();
        return;
    // A throttled login and a wrong one look the same to the user: the password is emptied and the
    // refusal shown. A positive wait locks the form through ventTil, and zero reopens it at once.
    case Innlogging::Utfall::MaaVente:
    case Innlogging::Utfall::Feil:
        m_passord->clear();
        m_feil->show();
        if (svar.ventetid.count() > 0) {
            ventTil(svar.ventetid);
        } else {
            settKnapper(true);
            m_passord->setFocus();
        }
        return;
    // The form stays locked, and only "Lukk Vekra Tiltak" is left.
    case Innlogging::Utfall::BrukertabellFeil:
        visFeiloversikt();
        return;
    // Rejects the whole dialog through the overridden reject, so the flow is ended as well.
    case Innlogging::Utfall::PassordIkkeByttet:
        reject();
        return;
    // Accepts only when harOkt is true; otherwise the overview is shown and the form stays locked.
    case Innlogging::Utfall::Godkjent:
        m_feil->hide();
        if (m_forlop.harOkt())
            accept();
        else
            visFeiloversikt();
        return;
    }
}

void TfrmInnlogging::ventTil(std::chrono::milliseconds ventetid)
{
    // Rounds the wait up to whole seconds for the notice: 1500 ms gives (1500 + 999) / 1000 = 2,
    // and 1000 ms gives 1. The timer itself runs the exact milliseconds.
    const qint64 sekunder = (ventetid.count() + 999) / 1000;
    m_vent->setText(QStringLiteral("For mange mislykkede forsøk. Vent %1 sekunder før du prøver igjen.").arg(sekunder));
    m_vent->show();
    settKnapper(false);
    m_avbryt->setEnabled(true);
    m_ventetimer->start(int(ventetid.count()));
}

// Stops a pending lockout so the timer cannot reopen the hidden login form. The list is rebuilt
// from problemer() on each call, so a second call does not duplicate rows. Lukk becomes the
// default button, and the first row is selected so its detail shows at once.
void TfrmInnlogging::visFeiloversikt()
{
    m_ventetimer->stop();
    m_steg->merkFeilet();
    m_feilliste->clear();
    for (const StartupProblem &p : m_forlop.problemer()) {
        auto *rad = new QTreeWidgetItem(m_feilliste, {p.tekst, QString::number(p.kode)});
        rad->setToolTip(0, p.tekst);
        rad->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_sider->setCurrentIndex(1);
    m_lukk->setDefault(true);
    m_ok->setDefault(false);
    if (m_feilliste->topLevelItemCount() > 0)
        m_feilliste->setCurrentItem(m_feilliste->topLevelItem(0));
    m_feilliste->setFocus();
}

// Joins the current row's two columns, so code 12 with text "X" gives "Feilkode 12: X". The detail
// is empty when there is no current row, as after clear().
void TfrmInnlogging::visValgtFeil()
{
    const QTreeWidgetItem *rad = m_feilliste->currentItem();
    m_feildetalj->setText(rad ? QStringLiteral("Feilkode %1: %2").arg(rad->text(1), rad->text(0)) : QString());
}

// Consumes only Return or Enter pressed in one of the two fields. Every other event goes to the
// base filter.
bool TfrmInnlogging::eventFilter(QObject *objekt, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (objekt == m_brukernavn || objekt == m_passord)) {
        const int tast = static_cast<QKeyEvent *>(event)->key();
        if (tast == Qt::Key_Return || tast == Qt::Key_Enter) {
            if (objekt == m_brukernavn)
                m_passord->setFocus();
            else
                tbtnOkClick();
            return true;
        }
    }
    return QDialog::eventFilter(objekt, event);
}

// Avbryt, Lukk, Escape and PassordIkkeByttet all end here. The timer is stopped so it cannot fire
// after closing, and avslutt runs before the dialog closes.
void TfrmInnlogging::reject()
{
    m_ventetimer->stop();
    m_forlop.avslutt();
    QDialog::reject();
}
