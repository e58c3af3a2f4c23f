/*
 * Writes demo tasks into d_Logg for the staff whose user names match Leder, Veileder and Leser.
 * Each of them gets four tasks, each tied to a random participant from the first fifty non-staff
 * participants, and then a colleague's task is copied to all of them. Times come from arbeidstid()
 * and senders from kollega(), both drawing from this class's own generator, so the order of the
 * draws fixes the output for a seed.
 */
#include "demooppgaver.h"

#include "democontext.h"
#include "demostaff.h"

#include "tasks/oppgaveregler.h"

#include "database/bulkinsert.h"
#include "documents/dokument.h"
#include "documents/dokumentformat.h"
#include "foundation/sqlvalue.h"
#include "foundation/tekstrutiner.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The column order must match the value list built in skriv below, one value per name.
const QStringList Kolonner {"Id", "BrukerId", "FraBrukerId", "DeltakerId", "KontaktId", "TypeId", "Retning", "Tittel", "Notat",
                            "Historikk", "DatoReg", "DatoEndret", "DatoFrist", "DatoBehandles", "Oppgave", "Flagg",
                            "Privat", "Lest", "Utfort", "Deleted"};

// The note is saved as a Dokument, so the Notat column holds the program's document format rather
// than raw text.
QByteArray notat(const QString &tekst)
{
    Dokument d;
    d.tekst().setPlainText(tekst);
    return Dokumentformat::lagre(d);
}

// One task before it is written. Unset fields keep these defaults: read, not flagged, not done,
// type 10.
struct Rad
{
    int eier = 0;
    int fra = 0;
    // The participant the task is about, and the participant's person.
    int deltaker = 0;
    int kontakt = 0;
    int type = 10;
    int retning = 0;
    QString tittel;
    QString tekst;
    QString historikk;
    QDateTime registrert;
    QDate frist;
    bool flagg = false;
    bool lest = true;
    bool utfort = false;
};

}

// The seed is combined with a constant of its own, so these draws are separate from c.random and
// adding tasks changes no earlier rows.
DemoOppgaver::DemoOppgaver(DemoContext &context, quint64 seed) : c(context), m_random(seed ^ 0x6f70706761766572ULL)
{
}

QDateTime DemoOppgaver::arbeidstid(int dagerSiden)
{
    const QDate dag = c.idag.addDays(-dagerSiden);
    // Weekends move back to the Friday before. dayOfWeek is 6 for Saturday and 7 for Sunday, so 1
    // or 2 days are subtracted; weekdays give a negative difference, which qMax turns into 0.
    const QDate virkedag = dag.addDays(-qMax(0, dag.dayOfWeek() - 5));
    return QDateTime(virkedag, QTime(8, 0).addSecs(m_random.below(96) * 300));
}

// Picks at random among the other current staff who have a user account. If there are none, the
// user itself is returned, so a task can come from its own owner.
const DemoAnsatt &DemoOppgaver::kollega(const DemoAnsatt &bruker)
{
    QList<const DemoAnsatt *> andre;
    for (const DemoAnsatt &a : c.ansatte) {
        if (!a.tidligere && a.brukerId != bruker.brukerId && a.brukerId > 0)
            andre << &a;
    }
    return andre.isEmpty() ? bruker : *andre.at(m_random.below(int(andre.size())));
}

bool DemoOppgaver::write(QString *error)
{
    // Users are looked up by name in this order. A name with no matching staff member is skipped,
    // and m_brukere.first() below is then whichever user was found first.
    for (const QString &navn : {DemoStaff::Leder, DemoStaff::Veileder, DemoStaff::Leser}) {
        for (const DemoAnsatt &a : c.ansatte) {
            if (a.brukernavn == navn)
                m_brukere << &a;
        }
    }
    if (m_brukere.isEmpty())
        return true;
    auto logg = c.writer(QStringLiteral("d_Logg"), Kolonner);
    const QVariant ja = SqlValue::logical(true);
    const QVariant nei = SqlValue::logical(false);
    const auto skriv = [&](const Rad &r, int id = 0) {
        const QVariant reg = SqlValue::timestamp(r.registrert);
        // A done task gets its changed and handled times one day after registration; other tasks
        // reuse the registration time.
        const QVariant behandlet = r.utfort ? SqlValue::timestamp(r.registrert.addDays(1)) : reg;
        logg->add({id > 0 ? id : c.ids.next(QStringLiteral("d_Logg")), r.eier, r.fra, r.deltaker, r.kontakt, r.type, r.retning, r.tittel, notat(r.tekst), r.historikk.isEmpty() ? QVariant() : QVariant(r.historikk),
                   reg, behandlet, SqlValue::date(r.frist), behandlet, ja, SqlValue::logical(r.flagg), nei,
                   SqlValue::logical(r.lest), SqlValue::logical(r.utfort), nei});
    };
    // Tasks are about participants (not staff members).
    QList<std::pair<int, int>> deltakere;
    QSqlQuery q(c.db);
    // Skips every row whose Id equals some d_Bruker row's KontaktId. ORDER BY Id makes the first
    // fifty the same on every run.
    if (!q.exec(QStringLiteral("SELECT d.Id, d.KontaktId FROM d_Deltaker d WHERE NOT EXISTS "
                               "(SELECT 1 FROM d_Bruker b WHERE b.KontaktId = d.Id) ORDER BY d.Id"))) {
        *error = QStringLiteral("Kan ikke lese deltakerne til oppgavene: ") + q.lastError().text();
        return false;
    }
    while (q.next() && deltakere.size() < 50)
        deltakere.append({q.value(0).toInt(), q.value(1).toInt()});
    q.finish();
    if (deltakere.isEmpty())
        return true;
    const auto om = [&](Rad &r) {
        const auto &[deltaker, kontakt] = deltakere.at(m_random.below(int(deltakere.size())));
        r.deltaker = deltaker;
        r.kontakt = kontakt;
    };

    for (const DemoAnsatt *b : std::as_const(m_brukere)) {
        const DemoAnsatt &fra = kollega(*b);
        // Handed over by a colleague: unread until the user presses "Lest".
        Rad overlatt;
        overlatt.eier = b->brukerId;
        overlatt.fra = fra.brukerId;
        overlatt.type = 5;
        overlatt.retning = 2;
        overlatt.tittel = QStringLiteral("Ring arbeidsgiver om praksisplass");
        overlatt.tekst = QStringLiteral("Avklar oppstartsdato og hvem som er kontaktperson på arbeidsplassen.");
        overlatt.registrert = arbeidstid(6);
        overlatt.frist = c.idag.addDays(7);
        overlatt.lest = false;
        // Starts a fresh history (empty first argument) with one line naming the receiver, written
        // under the colleague's user name and dated two days back.
        overlatt.historikk = HistorikkLinje({}, Oppgaveregler::Overlatt + b->navn, fra.brukernavn, arbeidstid(2));
        om(overlatt);
        skriv(overlatt);

        Rad viktig;
        viktig.eier = b->brukerId;
        viktig.fra = b->brukerId;
        viktig.type = 4;
        viktig.retning = 3;
        viktig.tittel = QStringLiteral("Forbered oppfølgingsmøte med NAV");
        viktig.tekst = QStringLiteral("Ta med fremdriftsrapport og forslag til ny periode.");
        viktig.registrert = arbeidstid(3);
        viktig.frist = c.idag.addDays(2);
        viktig.flagg = true;
        om(viktig);
        skriv(viktig);

        Rad utfort;
        utfort.eier = b->brukerId;
        utfort.fra = b->brukerId;
        utfort.type = 3;
        utfort.retning = 2;
        utfort.tittel = QStringLiteral("Send innkalling til kartleggingssamtale");
        utfort.tekst = QStringLiteral("Innkallingen er sendt i posten.");
        utfort.registrert = arbeidstid(20);
        utfort.frist = c.idag.addDays(-12);
        utfort.utfort = true;
        om(utfort);
        skriv(utfort);

        Rad forfalt;
        forfalt.eier = b->brukerId;
        forfalt.fra = fra.brukerId;
        forfalt.type = 1;
        forfalt.retning = 1;
        forfalt.tittel = QStringLiteral("Svar på e-post om timeliste");
        forfalt.tekst = QStringLiteral("Timelisten for forrige måned mangler to dager.");
        forfalt.registrert = arbeidstid(15);
        forfalt.frist = c.idag.addDays(-5);
        forfalt.lest = true;
        om(forfalt);
        skriv(forfalt);
    }

    // A colleague copies a task to all three demo users: one heading and a
    // line per user in the history, which every copy carries.
    const DemoAnsatt &avsender = kollega(*m_brukere.first());
    // The sender is a colleague of the first demo user and may itself be another demo user who
    // also receives a copy.
    Rad kilde;
    kilde.eier = avsender.brukerId;
    kilde.fra = avsender.brukerId;
    kilde.type = 10;
    kilde.tittel = QStringLiteral("Nye rutiner for fraværsføring");
    kilde.tekst = QStringLiteral("Les gjennom de nye rutinene før personalmøtet.");
    kilde.registrert = arbeidstid(4);
    kilde.frist = c.idag.addDays(10);
    // The key is reserved before the history is built because the heading names it. skriv(kilde,
    // kildeId) then writes under that key instead of taking a new one.
    const int kildeId = c.ids.next(QStringLiteral("d_Logg"));
    const QDateTime kopiert = kilde.registrert.addSecs(600);
    QString linjer;
    // Each call is given the lines built so far, giving one line per user in m_brukere order, all
    // stamped ten minutes after the source was registered.
    for (const DemoAnsatt *b : std::as_const(m_brukere))
        linjer = HistorikkLinje(linjer, Oppgaveregler::KopiTil + b->brukernavn, avsender.brukernavn, kopiert);
    kilde.historikk = HistorikkLinje({}, Oppgaveregler::kopioverskrift(kilde.tittel, kildeId), avsender.brukernavn, kopiert)
        + QLatin1Char('\n') + linjer;
    om(kilde);
    skriv(kilde, kildeId);
    // Each copy keeps the source's participant, texts and history but belongs to one user, is
    // unread, is dated at the copy time and gets a new key.
    for (const DemoAnsatt *b : std::as_const(m_brukere)) {
        Rad kopi = kilde;
        kopi.eier = b->brukerId;
        kopi.lest = false;
        kopi.registrert = kopiert;
        skriv(kopi);
    }
    return c.finish(*logg, error);
}
