/*
 * Writes the provider's contact register: NAV offices, medical offices and local firms, each as
 * one organisation contact with a few persons from DemoKontaktWriter. Each organisation also gets
 * a membership row in one or more contact groups, through a bulk writer of its own. One name set
 * is shared by all three loops, so no two organisations get the same name. Each organisation is
 * appended to the matching list on the context for later steps. The organisation and person rows
 * are finished before the group memberships.
 */
#include "democontacts.h"

#include "democontext.h"
#include "demokontaktwriter.h"
#include "demonames.h"

#include "foundation/sqlvalue.h"

#include <QSet>

namespace {

// The staff member who registered a contact: the first department's head.
int registrertAv(const DemoContext &c)
{
    // Gives 0 when no staff has been written yet; otherwise whichever staff member comes first in
    // c.ansatte.
    return c.ansatte.isEmpty() ? 0 : c.ansatte.first().deltakerId;
}

QString slug(const QString &navn)
{
    // Collapses each "--" pair from the ASCII form into one hyphen, so the result can serve as the
    // firm's web and e-mail domain.
    return DemoPersonFactory::ascii(navn, QStringLiteral("-")).replace(QLatin1String("--"), QLatin1String("-"));
}

} // namespace

bool DemoContacts::write(DemoContext &c, int navKontorer, int legekontorer, int bedrifter, QString *error)
{
    DemoKontaktWriter kontakter(c);
    auto medlem = c.writer(QStringLiteral("d_KontaktGruppe"), {"Id", "KontaktId", "GruppeId", "Deleted"});
    const QVariant no = SqlValue::logical(false);
    auto iGruppe = [&](const QString &gruppe, int kontaktId) {
        // A group name missing from c.kontaktgrupper gives QHash's default, 0, as the group key.
        medlem->add({c.ids.next(QStringLiteral("d_KontaktGruppe")), kontaktId, c.kontaktgrupper.value(gruppe), no});
    };
    const int eier = registrertAv(c);
    QSet<QString> navn;

    // One NAV office per place near the provider.
    for (int i = 0, forsok = 0; i < navKontorer && forsok < navKontorer * 20; ++forsok) {
        const DemoPoststed &sted = c.personer.lokaltPoststed();
        DemoVirksomhet v;
        v.navn = QStringLiteral("NAV ") + DemoPersonFactory::stedsnavn(sted.sted);
        // A repeated place name is skipped without counting, so a new place is drawn.
        if (navn.contains(v.navn))
            continue;
        navn.insert(v.navn);
        ++i;
        const QString telefon = c.personer.fasttelefon();
        const QString adresse = c.personer.gateadresse();
        v.kontaktId = kontakter.organisasjon(v.navn, adresse, sted.postNr, telefon, QString(), QString(), eier);
        const int antall = c.random.between(3, 6);
        for (int k = 0; k < antall; ++k) {
            DemoPerson p = c.personer.person(26, 64, c.idag, QStringLiteral("nav.example"));
            // The e-mail from person() is replaced by one built from the person's own names on the
            // office domain.
            p.epost = c.personer.epost(p.fornavn, p.etternavn, QStringLiteral("nav.example"));
            const QString tittel = c.random.percent(70) ? QStringLiteral("Veileder") : QStringLiteral("Saksbehandler");
            // Every person of the office gets the office's switchboard number.
            v.personer << kontakter.person(p, tittel, v.kontaktId, eier, telefon);
            v.personNavn << p.fulltNavn();
        }
        iGruppe(QStringLiteral("NAV-kontorer"), v.kontaktId);
        c.navKontorer << v;
    }

    // Unlike the NAV loop, there is no redraw here: a clashing name gets a number instead, so
    // exactly `legekontorer` offices are written.
    for (int i = 0; i < legekontorer; ++i) {
        const DemoPoststed &sted = c.personer.lokaltPoststed();
        const QString adresse = c.personer.gateadresse();
        DemoVirksomhet v;
        v.navn = c.random.percent(50) ? DemoPersonFactory::stedsnavn(sted.sted) + QStringLiteral(" legesenter")
                                      : adresse.section(QLatin1Char(' '), 0, -2) + QStringLiteral(" legekontor");
        if (navn.contains(v.navn))
            v.navn += QStringLiteral(" %1").arg(i + 1);
        navn.insert(v.navn);
        const QString telefon = c.personer.fasttelefon();
        v.kontaktId = kontakter.organisasjon(v.navn, adresse, sted.postNr, telefon, QString(), QString(), eier);
        const int antall = c.random.between(2, 5);
        for (int k = 0; k < antall; ++k) {
            DemoPerson p = c.personer.person(30, 66, c.idag, QString());
            // GPs are written with no e-mail, matching the empty domain passed to person().
            p.epost.clear();
            v.personer << kontakter.person(p, QStringLiteral("Fastlege"), v.kontaktId, eier, telefon);
            v.personNavn << p.fulltNavn();
        }
        iGruppe(QStringLiteral("Leger og behandlere"), v.kontaktId);
        c.legekontorer << v;
    }

    static const QStringList titler = {QStringLiteral("Daglig leder"), QStringLiteral("Personalleder"),
                                       QStringLiteral("Avdelingsleder"), QStringLiteral("Verksmester"),
                                       QStringLiteral("Butikksjef")};
    const QStringList &bransjer = DemoNames::bransjer();
    for (int i = 0; i < bedrifter; ++i) {
        const DemoPoststed &sted = c.personer.lokaltPoststed();
        const QString bransje = bransjer.at(c.random.below(int(bransjer.size())));
        DemoVirksomhet v;
        // The draw of 0–9 picks the name pattern: 0–4 surname first (half the firms), 5–7 place
        // first, 8–9 trade first.
        const int form = c.random.below(10);
        if (form < 5)
            v.navn = c.personer.etternavn() + QLatin1Char(' ') + bransje + QStringLiteral(" AS");
        else if (form < 8)
            v.navn = DemoPersonFactory::stedsnavn(sted.sted) + QLatin1Char(' ') + bransje + QStringLiteral(" AS");
        else
            v.navn = bransje + QLatin1Char(' ') + DemoPersonFactory::stedsnavn(sted.sted) + QStringLiteral(" AS");
        if (navn.contains(v.navn))
            v.navn = v.navn.chopped(3) + QStringLiteral(" %1 AS").arg(i + 1);
        navn.insert(v.navn);
        // The domain is built from the name without " AS" and is shared by the firm's post
        // address, web address and its persons' e-mails.
        const QString domene = slug(v.navn.chopped(3)) + QStringLiteral(".example");
        const QString telefon = c.personer.fasttelefon();
        const QString adresse = c.personer.gateadresse();
        v.kontaktId = kontakter.organisasjon(v.navn, adresse, sted.postNr, telefon, QStringLiteral("post@") + domene,
                                             QStringLiteral("www.") + domene, eier);
        const int antall = c.random.between(1, 2);
        for (int k = 0; k < antall; ++k) {
            DemoPerson p = c.personer.person(25, 66, c.idag, domene);
            v.personer << kontakter.person(p, c.random.pick(titler), v.kontaktId, eier, telefon);
            v.personNavn << p.fulltNavn();
        }
        iGruppe(QStringLiteral("Samarbeidsbedrifter"), v.kontaktId);
        if (c.random.percent(20))
            iGruppe(QStringLiteral("Julekort"), v.kontaktId);
        c.bedrifter << v;
    }
    c.melding(QStringLiteral("Kontakter: %1 NAV-kontorer, %2 legekontorer, %3 bedrifter")
                  .arg(c.navKontorer.size()).arg(c.legekontorer.size()).arg(c.bedrifter.size()));
    // Organisations and persons are flushed first; if that fails, the && skips finishing the
    // membership writer.
    return kontakter.finish(error) && c.finish(*medlem, error);
}
