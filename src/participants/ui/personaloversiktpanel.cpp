/*
 * Builds a group box with one label/value row per entry in Etiketter, once, in the constructor.
 * vis fills every row from a Personaloversikt through settTekst. settTekst keeps the plain text
 * for verdi and shows a name that has a contact Id as a link. Clicking such a link emits
 * apneKontakt with the Id read back from the link.
 */
#include "personaloversiktpanel.h"

#include "foundation/dateformats.h"

#include <QFormLayout>
#include <QLabel>

namespace {

// Sets the order of the rows on screen and the keys of m_verdier; settTekst finds a row only by
// one of these exact strings.
const QStringList Etiketter {
    QStringLiteral("Aktivt tiltak"), QStringLiteral("Aktiv periode"),  QStringLiteral("Avdelinger"),
    QStringLiteral("Stilling"),      QStringLiteral("Lønnstrinn"),     QStringLiteral("Ansvarlig"),
    QStringLiteral("Arbeidsleder"),  QStringLiteral("NAV-kontakt"),    QStringLiteral("Saksbehandler"),
    QStringLiteral("Fastlege"),      QStringLiteral("Antall samtaler"), QStringLiteral("Antall skjema"),
    QStringLiteral("Egenmld."),      QStringLiteral("Aktiv turnus"),   QStringLiteral("Timer pr. uke"),
    QStringLiteral("Stillingsprosent")};

QString dato(const QDate &d)
{
    // An invalid date becomes empty text rather than Qt's text for an invalid date.
    return d.isValid() ? d.toString(Datoformat::Kort) : QString();
}

}

Personaloversiktpanel::Personaloversiktpanel(QWidget *parent) : QGroupBox(QStringLiteral("Personaloversikt"), parent)
{
    setObjectName(QStringLiteral("grpPersonaloversikt"));
    auto *skjema = new QFormLayout(this);
    for (const QString &etikett : Etiketter) {
        auto *verdi = new QLabel(this);
        verdi->setTextInteractionFlags(Qt::TextBrowserInteraction);
        connect(verdi, &QLabel::linkActivated, this, [this](const QString &lenke) {
            // The link target is the contact Id as text; a target that does not parse to a
            // positive number is ignored.
            const int id = lenke.toInt();
            if (id > 0)
                emit apneKontakt(id);
        });
        skjema->addRow(etikett, verdi);
        m_verdier.insert(etikett, verdi);
    }
}

void Personaloversiktpanel::settTekst(const QString &etikett, const QString &tekst, int kontaktId)
{
    // The text is recorded before the label lookup, so verdi answers even for a label that has no
    // row.
    m_tekster.insert(etikett, tekst);
    QLabel *l = m_verdier.value(etikett);
    if (!l)
        return;
    // With kontaktId 42 and the text "A & B", the label shows <a href="42">A &amp; B</a>; escaping
    // keeps the name from being read as markup. With no Id, or with empty text, the plain format
    // shows the text as it is.
    if (kontaktId > 0 && !tekst.isEmpty()) {
        l->setTextFormat(Qt::RichText);
        l->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(kontaktId).arg(tekst.toHtmlEscaped()));
    } else {
        l->setTextFormat(Qt::PlainText);
        l->setText(tekst);
    }
}

void Personaloversiktpanel::vis(const Personaloversikt &o)
{
    // The whole structure is kept so that oversikt() returns what is shown.
    m_oversikt = o;
    settTekst(QStringLiteral("Aktivt tiltak"), o.aktivtTiltak());
    settTekst(QStringLiteral("Aktiv periode"),
              o.harAvtale ? dato(o.datoFra) + QStringLiteral(" - ") + dato(o.datoTil) : QString());
    settTekst(QStringLiteral("Avdelinger"), o.avdeling);
    settTekst(QStringLiteral("Stilling"), o.stilling);
    settTekst(QStringLiteral("Lønnstrinn"), o.lonnstrinn);
    settTekst(QStringLiteral("Ansvarlig"), o.ansvarlig, o.ansvarligPersonId);
    settTekst(QStringLiteral("Arbeidsleder"), o.arbeidsleder, o.arbeidslederPersonId);
    settTekst(QStringLiteral("NAV-kontakt"), o.nav, o.navId);
    settTekst(QStringLiteral("Saksbehandler"), o.saksbehandler, o.saksbehandlerId);
    settTekst(QStringLiteral("Fastlege"), o.fastlege, o.fastlegeId);
    settTekst(QStringLiteral("Antall samtaler"), QString::number(o.antallSamtaler));
    settTekst(QStringLiteral("Antall skjema"), QString::number(o.antallSkjema));
    settTekst(QStringLiteral("Egenmld."), QString::number(o.egenmeldinger));
    settTekst(QStringLiteral("Aktiv turnus"), o.turnus);
    // Hours per week show only when there is a shift plan, and then with two decimals.
    settTekst(QStringLiteral("Timer pr. uke"), o.harTurnus ? o.turnusTimerPrUke.toNorsk(2) : QString());
    settTekst(QStringLiteral("Stillingsprosent"), o.stillingsprosent());
}

QString Personaloversiktpanel::verdi(const QString &etikett) const
{
    // This is plain text even for rows shown as links.
    return m_tekster.value(etikett);
}
