/*
 * Creates the provider's staff and user accounts through the shared context's row writers, and
 * records each staff member in the context for later steps. Each staff member gets a contact, a
 * participant row, an agreement in the staff scheme and a user. Those still employed also get a
 * shift plan assignment, two front-page links and a login history. Staff are dealt round the
 * departments in turn, so a member's rank within its department decides its access group and
 * position. Departments, access groups, positions, salary steps, the staff hour group and shift
 * plans must already be in the context.
 */
#include "demostaff.h"

#include "democontext.h"
#include "demokontaktwriter.h"

#include "foundation/sqlvalue.h"

#include <QSet>

namespace {

// Scheme id written on every staff agreement.
constexpr int StaffScheme = 10;
// The administrator's user and staff row made with every new database.
constexpr int Administrator = 1;
// Usernames are cut to this many characters, any numeric suffix included.
constexpr int BrukernavnBredde = 25;

// Returns the wanted name cut to width or, if that is taken, the name with 2, 3, ... appended
// within the same width; a taken "kari.hansen" becomes "kari.hansen2". The result is added to the
// set, so later calls avoid it.
QString unikt(const QString &onsket, QSet<QString> &brukt)
{
    QString navn = onsket.left(BrukernavnBredde);
    // Each try cuts the original name afresh, so after "navn2" comes "navn3" rather than "navn23".
    for (int n = 2; brukt.contains(navn); ++n) {
        const QString tall = QString::number(n);
        navn = onsket.left(BrukernavnBredde - int(tall.size())) + tall;
    }
    brukt.insert(navn);
    return navn;
}

// Up to two letters from each name's ASCII form, upper-cased; a one-letter name contributes one.
QString initialer(const QString &fornavn, const QString &etternavn)
{
    return (DemoPersonFactory::ascii(fornavn, QString()).left(2) + DemoPersonFactory::ascii(etternavn, QString()).left(2))
        .toUpper();
}

// Returns the same day for a Monday, otherwise the next Monday: for a Wednesday (3), (8 - 3) % 7 =
// 5 days on; for a Monday, 7 % 7 = 0.
QDate mandagFra(const QDate &d)
{
    return d.addDays((8 - d.dayOfWeek()) % 7);
}

} // namespace

// Stops at the first writer that cannot finish and leaves its message in error. The same password
// hash is stored on every account.
bool DemoStaff::write(DemoContext &c, int antall, const QString &passordHash, QString *error)
{
    const QVariant yes = SqlValue::logical(true);
    const QVariant no = SqlValue::logical(false);
    DemoKontaktWriter kontakter(c);
    auto deltaker = c.writer(QStringLiteral("d_Deltaker"),
                             {"Id", "KontaktId", "Aktiv", "EierId", "Dato", "AnsattNr", "Deleted"});
    auto avtale = c.writer(QStringLiteral("d_Avtale"),
                           {"Id", "DeltakerId", "OrdningId", "AvdelingId", "DatoFra", "DatoTil", "TimerPrUke", "Lonn",
                            "LonnFraDato", "StillingId", "Deleted"});
    auto bruker = c.writer(QStringLiteral("d_Bruker"),
                           {"Id", "Brukernavn", "KortNavn", "Passord", "KontaktId", "AvdelingId", "Sperret", "Synlig",
                            "Innlogget", "Tilgang", "GruppeUtvalg", "FletteKlammer", "FletteFarge", "EpostAdresse",
                            "Deleted"});
    auto turnus = c.writer(QStringLiteral("d_AvtaleTurnus"),
                           {"Id", "DeltakerId", "AvtaleId", "TurnusId", "TurnusNavn", "StartDato", "SluttDato",
                            "AntallUker", "TimerPerUke", "Aktive", "BedriftTurnus", "Deleted"});
    // Every user's two links on the front page, and logins of the last two months.
    auto lenke = c.writer(QStringLiteral("d_Lenker"), {"Id", "BrukerId", "Navn", "Verdi"});
    auto brukerlogg = c.writer(QStringLiteral("d_BrukerLogg"), {"Id", "BrukerId", "Tidspunkt", "Handling"});
    // Two links, then 3 plus a draw below 18 logins, each on a day from 60 days ago to yesterday,
    // starting at 07:30 plus up to 119 minutes. All of these draws come from the login stream.
    const auto lenkerOgPalogginger = [&](int brukerId) {
        lenke->add({c.ids.next(QStringLiteral("d_Lenker")), brukerId, QStringLiteral("NAV"), QStringLiteral("https://www.nav.no")});
        lenke->add({c.ids.next(QStringLiteral("d_Lenker")), brukerId, QStringLiteral("Lovdata"), QStringLiteral("https://lovdata.no")});
        const int antallPalogginger = 3 + c.paloggingTrekk.below(18);
        for (int n = 0; n < antallPalogginger; ++n) {
            const QDateTime tid(c.paloggingTrekk.day(c.idag.addDays(-60), c.idag.addDays(-1)),
                                QTime(7, 30).addSecs(60 * c.paloggingTrekk.below(120)));
            brukerlogg->add({c.ids.next(QStringLiteral("d_BrukerLogg")), brukerId, SqlValue::timestamp(tid), 1});
        }
    };
    // The administrator gets the same links and history, although its rows are not created here.
    lenkerOgPalogginger(Administrator);
    // "admin" is reserved, so no staff username can take it.
    QSet<QString> brukt {QStringLiteral("admin")};
    const int avdelinger = int(c.avdelinger.size());
    // Round-robin over departments: with 3 departments, j = 7 is department 1 with nr 2, that
    // department's third member.
    for (int j = 0; j < antall; ++j) {
        DemoAnsatt a;
        a.avdeling = j % avdelinger;
        const int nr = j / avdelinger;
        const bool forsteAvdeling = a.avdeling == 0;
        // nr 0 is the head. nr 7, 15, 23 ... are readers, as is nr 2 in the first department, so
        // that the "leser" login exists. Everyone else is a counsellor.
        a.gruppe = nr == 0 ? c.gruppeLeder
            : ((forsteAvdeling && nr == 2) || nr % 8 == 7) ? c.gruppeLeser : c.gruppeVeileder;
        // Only counsellors leave: those with nr 19, 39, ...
        a.tidligere = a.gruppe == c.gruppeVeileder && nr % 20 == 19;
        // Heads, readers (office staff) and counsellors of one of the middle kinds.
        const int stilling = a.gruppe == c.gruppeLeder ? 0
            : a.gruppe == c.gruppeLeser ? int(c.stillingerAnsatt.size()) - 1
                                        : 1 + c.random.below(int(c.stillingerAnsatt.size()) - 2);

        DemoPerson p = c.personer.person(24, 66, c.idag, c.domene);
        p.epost = c.personer.epost(p.fornavn, p.etternavn, c.domene);
        a.navn = p.fulltNavn();
        a.kontaktId = kontakter.person(p, c.stillingsnavnAnsatt.at(stilling), 0, Administrator, c.personer.fasttelefon());
        a.deltakerId = c.ids.next(QStringLiteral("d_Deltaker"));
        a.brukerId = c.ids.next(QStringLiteral("d_Bruker"));

        // Hire date between 20 years and 60 days ago, moved up to the 22nd birthday when earlier.
        QDate ansatt = c.random.day(c.idag.addYears(-20), c.idag.addDays(-60));
        if (ansatt < p.fodt.addYears(22))
            ansatt = p.fodt.addYears(22);
        QDate sluttet;
        // Leaving date is 30 days ago at the latest, and otherwise at least 180 days after hiring.
        // When hiring plus 180 days falls after 30 days ago, the range shrinks to that single day.
        if (a.tidligere)
            sluttet = c.random.day(qMin(ansatt.addDays(180), c.idag.addDays(-30)), c.idag.addDays(-30));

        // The active flag is false for leavers; employee numbers 1001 + j follow creation order.
        deltaker->add({a.deltakerId, a.kontaktId, SqlValue::logical(!a.tidligere), Administrator, SqlValue::date(ansatt),
                       QString::number(1001 + j), no});
        const int avtaleId = c.ids.next(QStringLiteral("d_Avtale"));
        // sluttet stays invalid for current staff; salary applies from the hire date.
        avtale->add({avtaleId, a.deltakerId, StaffScheme, c.avdelinger.at(a.avdeling).id, SqlValue::date(ansatt),
                     SqlValue::date(sluttet), c.timegruppeAnsatt, c.random.pick(c.lonnstrinnAnsatt),
                     SqlValue::date(ansatt), c.stillingerAnsatt.at(stilling), no});

        // The first department's first three members take the fixed demo logins. unikt still
        // registers them, so no later name repeats them.
        if (forsteAvdeling && nr == 0)
            a.brukernavn = unikt(Leder, brukt);
        else if (forsteAvdeling && nr == 1)
            a.brukernavn = unikt(Veileder, brukt);
        else if (forsteAvdeling && nr == 2)
            a.brukernavn = unikt(Leser, brukt);
        else
            a.brukernavn = unikt(DemoPersonFactory::ascii(p.fornavn.section(QLatin1Char(' '), 0, 0), QStringLiteral("-"))
                                     + QLatin1Char('.')
                                     + DemoPersonFactory::ascii(p.etternavn.section(QLatin1Char(' '), -1), QStringLiteral("-")),
                                 brukt);
        // Leavers have Sperret set; every account is visible and has the member's group as
        // Tilgang.
        bruker->add({a.brukerId, a.brukernavn, initialer(p.fornavn, p.etternavn), passordHash, a.deltakerId,
                     c.avdelinger.at(a.avdeling).id, SqlValue::logical(a.tidligere), yes, no, a.gruppe, 1, yes, yes,
                     p.epost, no});

        if (!a.tidligere)
            lenkerOgPalogginger(a.brukerId);
        // Current staff get a plan with no end date, from the Monday on or after the later of
        // hiring and a year ago. A quarter of counsellors get the two-shift plan; everyone else
        // gets the 37.5-hour day plan.
        if (!a.tidligere) {
            const bool toskift = a.gruppe == c.gruppeVeileder && c.random.percent(25);
            const DemoTurnus &t = c.turnuser.at(toskift ? DemoTurnus::Toskift : DemoTurnus::Dagtid375);
            turnus->add({c.ids.next(QStringLiteral("d_AvtaleTurnus")), a.deltakerId, avtaleId, t.id, t.navn,
                         SqlValue::date(mandagFra(qMax(ansatt, c.idag.addYears(-1)))), QVariant(), t.uker,
                         t.timerPrUke, yes, yes, no});
            // The size before the append below equals this member's index in c.ansatte.
            c.aktiveIAvdeling[a.avdeling] << int(c.ansatte.size());
        }
        c.ansatte << a;
    }
    // Two accounts that belong to no staff member: a temp's, not linked yet
    // (the users list shows it as incomplete), and the supplier's support
    // account, blocked and hidden from the list's search.
    const int forsteAvdeling = c.avdelinger.at(0).id;
    // The temp's account has contact 0 and no e-mail address.
    bruker->add({c.ids.next(QStringLiteral("d_Bruker")), unikt(QStringLiteral("vikar"), brukt), QStringLiteral("VI"),
                 passordHash, 0, forsteAvdeling, no, yes, no, c.gruppeVeileder, 1, yes, yes, QVariant(), no});
    bruker->add({c.ids.next(QStringLiteral("d_Bruker")), unikt(QStringLiteral("support"), brukt), QStringLiteral("SU"),
                 passordHash, 0, forsteAvdeling, yes, no, no, c.gruppeLeser, 1, yes, yes, QVariant(), no});
    c.melding(QStringLiteral("Ansatte og brukere: %1").arg(antall));
    // Contacts are flushed first, then each table; && skips the rest after the first failure.
    return kontakter.finish(error) && c.finish(*deltaker, error) && c.finish(*avtale, error)
        && c.finish(*bruker, error) && c.finish(*turnus, error) && c.finish(*lenke, error)
        && c.finish(*brukerlogg, error);
}
