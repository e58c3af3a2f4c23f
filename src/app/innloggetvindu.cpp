/*
 * Builds the read-only window shown after login. It has a gradient banner with the program title
 * and version, and a form naming the user, department, access group and, when set, company. Below
 * these are a notice that the main window is missing and a close button. Every value is read once
 * in the constructor, from prog() and from the session the window takes ownership of; nothing is
 * updated later. Each value label has an object name and lets the mouse select its text.
 */
#include "innloggetvindu.h"

#include "access/innloggetokt.h"
#include "foundation/tprog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Empty text is shown as the placeholder "(ikke satt)", so a row never appears blank.
QString ellerIkkeSatt(const QString &tekst)
{
    return tekst.isEmpty() ? QStringLiteral("(ikke satt)") : tekst;
}

} // namespace

// The session is moved into m_okt first, so it is valid for the bruker() and name lookups below.
// It is destroyed together with the window.
InnloggetVindu::InnloggetVindu(std::unique_ptr<InnloggetOkt> okt, QWidget *parent)
    : QWidget(parent), m_okt(std::move(okt))
{
    const TProg &p = prog();
    const TBrukerInfo &b = m_okt->bruker();
    setObjectName(QStringLiteral("InnloggetVindu"));
    setWindowTitle(p.Tittel);

    auto *topp = new QWidget(this);
    topp->setObjectName(QStringLiteral("topp"));
    // WA_StyledBackground is needed for the style sheet's background to paint on a plain QWidget.
    // The #topp selector limits the white label colour to the banner.
    topp->setAttribute(Qt::WA_StyledBackground);
    topp->setStyleSheet(QStringLiteral(
        "QWidget#topp { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f3b63, stop:1 #2e5f94); }"
        "QWidget#topp QLabel { color: white; background: transparent; }"));
    auto *tittel = new QLabel(p.Tittel, topp);
    QFont f = tittel->font();
    // The title is 1.8 times the inherited point size; for example, 9 pt becomes 16.2 pt.
    f.setPointSizeF(f.pointSizeF() * 1.8);
    f.setBold(true);
    tittel->setFont(f);
    auto *versjon = new QLabel(QStringLiteral("Versjon %1 (Datert %2)").arg(p.Versjon, p.Datert), topp);
    versjon->setStyleSheet(QStringLiteral("color: rgba(255,255,255,180);"));
    auto *topplag = new QVBoxLayout(topp);
    topplag->setContentsMargins(24, 18, 24, 16);
    topplag->addWidget(tittel);
    topplag->addWidget(versjon);

    auto *overskrift = new QLabel(QStringLiteral("Du er logget inn"), this);
    QFont fo = overskrift->font();
    fo.setPointSizeF(fo.pointSizeF() * 1.3);
    fo.setBold(true);
    overskrift->setFont(fo);
    overskrift->setStyleSheet(QStringLiteral("color: #1f3b63;"));

    auto *skjema = new QFormLayout;
    skjema->setVerticalSpacing(8);
    skjema->setHorizontalSpacing(16);
    auto verdi = [this](const QString &tekst, const char *navn) {
        auto *etikett = new QLabel(tekst, this);
        etikett->setObjectName(QLatin1String(navn));
        etikett->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return etikett;
    };
    skjema->addRow(QStringLiteral("Navn"), verdi(ellerIkkeSatt(b.FulltNavn), "lblNavn"));
    // The user name is shown as it is, without the placeholder fallback used by the other rows.
    skjema->addRow(QStringLiteral("Brukernavn"), verdi(b.Navn, "lblBrukernavn"));
    skjema->addRow(QStringLiteral("Avdeling"), verdi(ellerIkkeSatt(m_okt->avdelingsnavn()), "lblAvdeling"));
    skjema->addRow(QStringLiteral("Tilgangsgruppe"), verdi(ellerIkkeSatt(m_okt->tilgangsgruppenavn()), "lblTilgangsgruppe"));
    // The company row exists only when BedriftNavn is non-empty.
    if (!b.BedriftNavn.isEmpty())
        skjema->addRow(QStringLiteral("Firma"), verdi(b.BedriftNavn, "lblFirma"));

    auto *mangler = new QLabel(QStringLiteral(
        "Hovedvinduet er ikke en del av denne versjonen ennå. Innloggingen og oppstartskontrollene er "
        "fullført, men skjermbildene for deltakere, kontakter, oppgaver og rapporter kan ikke åpnes herfra. "
        "Lukk vinduet for å avslutte Vekra Tiltak."), this);
    mangler->setObjectName(QStringLiteral("lblMangler"));
    mangler->setWordWrap(true);
    mangler->setStyleSheet(QStringLiteral(
        "QLabel { background: #fff4e5; border: 1px solid #f0c36d; border-radius: 4px; padding: 10px; color: #5d4200; }"));

    auto *lukk = new QPushButton(QStringLiteral("Lukk Vekra Tiltak"), this);
    lukk->setObjectName(QStringLiteral("btnLukk"));
    lukk->setMinimumHeight(30);
    lukk->setDefault(true);
    connect(lukk, &QPushButton::clicked, this, &QWidget::close);
    auto *knapperad = new QHBoxLayout;
    knapperad->addStretch(1);
    knapperad->addWidget(lukk);

    auto *innhold = new QVBoxLayout;
    innhold->setContentsMargins(24, 20, 24, 20);
    innhold->setSpacing(12);
    innhold->addWidget(overskrift);
    innhold->addLayout(skjema);
    innhold->addSpacing(6);
    innhold->addWidget(mangler);
    innhold->addStretch(1);
    innhold->addLayout(knapperad);

    auto *lag = new QVBoxLayout(this);
    lag->setContentsMargins(0, 0, 0, 0);
    lag->setSpacing(0);
    lag->addWidget(topp);
    // Only the content layout stretches (factor 1), so the banner keeps its height. The zero outer
    // margins let the banner span the full width.
    lag->addLayout(innhold, 1);
    resize(620, 400);
}

// Defaulted here, where InnloggetOkt is a complete type, because the header only forward-declares
// it for the unique_ptr.
InnloggetVindu::~InnloggetVindu() = default;
