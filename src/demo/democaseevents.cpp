/*
 * Generates demo case history for the participants and writes it through buffered writers that the
 * constructor opens on the context. Skriv is called once per participant. For each agreement with
 * a start date it adds journal entries, sometimes a form, absence notices and a rotation plan, and
 * for some participants a task. Finish is called once at the end: it first adds journal entries
 * for organisations and their people, then flushes the templates, journal, attachments, absence
 * and rotation writers in turn. Draws come from two sources on the context, random and
 * dokumentTrekk; document-related choices use the latter.
 */
#include "democaseevents.h"

#include "democontext.h"
#include "demoschemeprofile.h"

#include "foundation/sqlvalue.h"

namespace {

// Journal entry types with how often they occur, their direction and titles.
struct LoggType
{
    // Type number that is stored in TypeId.
    int type;
    // Relative weight in the weighted draw; only types the context knows keep their weight.
    int vekt;
    // With 0, each entry gets 1 or 2 at random; any other value is stored as it stands.
    int retning;   // 0 = either in or out
    QStringList titler;
};

// Built once on the first call and shared by every later call.
const QList<LoggType> &loggTyper()
{
    static const QList<LoggType> typer = {
        {11, 30, 3, {QStringLiteral("Oppfølgingssamtale"), QStringLiteral("Kartleggingssamtale"),
                     QStringLiteral("Samtale om mål og tiltak"), QStringLiteral("Samtale om fravær"),
                     QStringLiteral("Oppstartssamtale"), QStringLiteral("Avslutningssamtale")}},
        {4, 15, 3, {QStringLiteral("Trepartsmøte med NAV"), QStringLiteral("Møte med arbeidsgiver"),
                    QStringLiteral("Ansvarsgruppemøte"), QStringLiteral("Oppstartsmøte"),
                    QStringLiteral("Møte med fastlege")}},
        {5, 15, 0, {QStringLiteral("Telefon fra saksbehandler i NAV"), QStringLiteral("Ringte deltaker"),
                    QStringLiteral("Telefon fra arbeidsgiver"), QStringLiteral("Telefon fra pårørende")}},
        {1, 10, 0, {QStringLiteral("E-post til NAV om fremdrift"), QStringLiteral("E-post fra arbeidsgiver"),
                    QStringLiteral("E-post fra deltaker")}},
        {3, 5, 2, {QStringLiteral("Innkalling til oppstartsmøte"), QStringLiteral("Bekreftelse på tiltaksplass"),
                   QStringLiteral("Brev om avslutning av tiltaket")}},
        {10, 15, 3, {QStringLiteral("Notat"), QStringLiteral("Observasjon i arbeidstrening"),
                     QStringLiteral("Status arbeidsutprøving"), QStringLiteral("Oppsummering av uken")}},
        {12, 7, 2, {QStringLiteral("Statusrapport til NAV"), QStringLiteral("Sluttrapport"),
                    QStringLiteral("Fremdriftsrapport")}},
        {13, 3, 2, {QStringLiteral("SMS om endret oppmøtetid"), QStringLiteral("SMS-påminnelse om møte")}},
    };
    return typer;
}

const QStringList &oppgaveTitler()
{
    static const QStringList titler = {
        QStringLiteral("Følg opp sykemelding"), QStringLiteral("Send statusrapport til NAV"),
        QStringLiteral("Avtal møte med arbeidsgiver"), QStringLiteral("Bestill tolk til neste samtale"),
        QStringLiteral("Oppdater tiltaksplanen"), QStringLiteral("Ring deltaker om oppmøte"),
        QStringLiteral("Forbered trepartsmøte"),
    };
    return titler;
}

// Absence types (as the absence page numbers them) with frequency, days and descriptions.
struct FravaerType
{
    int type;
    // Relative weight in the weighted draw of an absence type.
    int vekt;
    // The notice's length in days is drawn between minDager and maxDager.
    int minDager;
    int maxDager;
    QStringList beskrivelser;
};

const QList<FravaerType> &fravaerTyper()
{
    static const QList<FravaerType> typer = {
        {1, 35, 1, 3, {QStringLiteral("Ringte inn syk"), QStringLiteral("Forkjølet")}},
        {2, 18, 5, 45, {QStringLiteral("Sykemeldt fra fastlege"), QStringLiteral("Gradert sykemelding vurderes")}},
        {11, 14, 5, 15, {QStringLiteral("Avtalt ferie"), QStringLiteral("Sommerferie")}},
        {3, 8, 1, 3, {QStringLiteral("Barn syk")}},
        {8, 7, 1, 1, {QStringLiteral("Møtte ikke, ikke gitt beskjed")}},
        {12, 6, 1, 1, {QStringLiteral("Kom for sent, bussen var forsinket"), QStringLiteral("Forsov seg")}},
        {7, 5, 1, 1, {QStringLiteral("Tannlege"), QStringLiteral("Begravelse i familien")}},
        {10, 3, 1, 2, {QStringLiteral("Kurs")}},
        {6, 2, 1, 1, {}},
        {4, 2, 1, 3, {}},
    };
    return typer;
}

// Returns the date itself when it is a Monday, otherwise the next Monday. For example, Saturday
// (dayOfWeek 6) gives (8 − 6) % 7 = 2 days ahead, Sunday gives 1 and Monday gives 0.
QDate mandagFra(const QDate &d)
{
    return d.addDays((8 - d.dayOfWeek()) % 7);
}

} // namespace

// The column lists fix the value order that every add call on these writers must follow.
DemoCaseEvents::DemoCaseEvents(DemoContext &context) : c(context), m_vedlegg(context)
{
    m_logg = c.writer(QStringLiteral("d_Logg"),
                      {"Id", "DeltakerId", "KontaktId", "AvtaleID", "BrukerId", "FraBrukerId", "TypeId", "Retning",
                       "Tittel", "DatoReg", "DatoEndret", "DatoFrist", "DatoBehandles", "Oppgave", "Flagg", "Privat",
                       "Lest", "Utfort", "ErSkjema", "ForbrukTimer", "ForbrukMinutt", "ReiseKM", "Deleted", "Notat",
                       "FirmaId", "PersonId"});
    m_fravaer = c.writer(QStringLiteral("d_FraverMelding"),
                         {"Id", "DeltakerId", "KontaktId", "OrdningId", "MeldingTypeId", "MeldingDatoFra",
                          "MeldingDatoTil", "MeldingDager", "MeldingTimer", "MeldingBeskrivelse", "Deleted"});
    m_turnus = c.writer(QStringLiteral("d_AvtaleTurnus"),
                        {"Id", "DeltakerId", "AvtaleId", "TurnusId", "TurnusNavn", "StartDato", "SluttDato",
                         "AntallUker", "TimerPerUke", "Aktive", "BedriftTurnus", "Deleted"});
}

// Agreements without a valid start date get no events. The task check reads the last agreement, so
// a participant must have at least one agreement.
void DemoCaseEvents::skriv(const DemoDeltaker &d)
{
    for (const DemoAvtale &a : d.avtaler) {
        if (!a.fra.isValid())
            continue;
        logg(d, a);
        skjema(d, a);
        fravaer(d, a);
        turnus(d, a);
    }
    const DemoAvtale &siste = d.avtaler.last();
    // A task is drawn for 10% of participants whose last agreement is current, has no start date
    // or starts after today.
    if ((siste.gjelder(c.idag) || !siste.fra.isValid() || siste.fra > c.idag) && c.random.percent(10))
        oppgave(d);
}

// The time falls on a weekday, in five-minute steps counted from 08:00.
QDateTime DemoCaseEvents::arbeidstid(const QDate &dag)
{
    // A weekend day becomes the Friday before.
    const QDate virkedag = dag.addDays(-qMax(0, dag.dayOfWeek() - 5));
    return QDateTime(virkedag, QTime(8, 0).addSecs(c.random.below(96) * 300));
}

void DemoCaseEvents::logg(const DemoDeltaker &d, const DemoAvtale &a)
{
    // Entries lie between the agreement start and its end, and never later than yesterday.
    const QDate slutt = qMin(a.til.isValid() ? a.til : c.idag, c.idag.addDays(-1));
    if (slutt < a.fra)
        return;
    const int dager = int(a.fra.daysTo(slutt));
    // The upper bound grows by one per 90 days and is capped at 6. For example, 200 days gives 1 +
    // 200 / 90 = 3, so between 0 and 3 entries.
    const int antall = c.random.between(0, qMin(6, 1 + dager / 90));
    const DemoAnsatt &eier = c.ansatte.at(a.ansvarlig);
    const QVariant yes = SqlValue::logical(true);
    const QVariant no = SqlValue::logical(false);
    QList<int> vekter;
    int total = 0;
    for (const LoggType &t : loggTyper()) {
        // A type the context does not list gets weight 0 and is never drawn.
        vekter << (c.loggTyper.contains(t.type) ? t.vekt : 0);
        total += vekter.last();
    }
    // Only types the register knows, so every entry shows its type.
    if (total == 0)
        return;
    for (int i = 0; i < antall; ++i) {
        const LoggType &t = loggTyper().at(c.random.weighted(vekter));
        const QString tittel = c.random.pick(t.titler);
        const int retning = t.retning != 0 ? t.retning : (c.random.percent(50) ? 1 : 2);
        const QDateTime tid = arbeidstid(c.random.day(a.fra, slutt));
        QVariant timer, minutter, km;
        // Only types 11 and 4 record time spent. When the hours come out as 0, the minutes start
        // at 15, so such an entry is never zero-length.
        if (t.type == 11 || t.type == 4) {
            timer = c.random.between(0, 1);
            minutter = 15 * c.random.between(timer.toInt() == 0 ? 1 : 0, 3);
            if (t.type == 4 && c.random.percent(40))
                km = c.random.between(2, 60);
        }
        const bool flagg = c.random.percent(3);
        const bool privat = c.random.percent(2);
        const QVariant ts = SqlValue::timestamp(tid);
        const int id = c.ids.next(QStringLiteral("d_Logg"));
        // Values follow the writer's column order. The due date is the entry's own date, and the
        // note text is generated from the title.
        m_logg->add({id, d.deltakerId, d.kontaktId, a.id, eier.brukerId, eier.brukerId, t.type, retning, tittel, ts,
                     ts, SqlValue::date(tid.date()), ts, no, SqlValue::logical(flagg), SqlValue::logical(privat), yes,
                     no, no, timer, minutter, km, no, m_dokumenter.notat(tittel, c.dokumentTrekk), QVariant(),
                     QVariant()});
        // Attachments are drawn from the document source for about 4% of entries, and only when
        // attachments are active.
        if (m_vedlegg.aktiv() && c.dokumentTrekk.percent(4))
            m_vedlegg.leggTil(id, tittel);
    }
}

// The task is owned by the first responsible person. When there are several, half the tasks come
// from the last responsible person instead.
void DemoCaseEvents::oppgave(const DemoDeltaker &d)
{
    const DemoAnsatt &eier = c.ansatte.at(d.ansvarlige.first());
    const int fra = d.ansvarlige.size() > 1 && c.random.percent(50) ? d.ansvarlige.last() : d.ansvarlige.first();
    const QString tittel = c.random.pick(oppgaveTitler());
    const QDateTime registrert = arbeidstid(c.idag.addDays(-c.random.between(1, 30)));
    const QDate frist = c.idag.addDays(c.random.between(-10, 30));
    const bool lest = c.random.percent(70);
    // Only a task whose deadline has passed can be done, and a done task is always marked as read.
    const bool utfort = frist < c.idag && c.random.percent(50);
    const QVariant ts = SqlValue::timestamp(registrert);
    const QVariant no = SqlValue::logical(false);
    // Type 10 with Oppgave set. The due time is 09:00 on the deadline date.
    m_logg->add({c.ids.next(QStringLiteral("d_Logg")), d.deltakerId, d.kontaktId, d.avtaler.last().id, eier.brukerId,
                 c.ansatte.at(fra).brukerId, 10, 0, tittel, ts, ts, SqlValue::date(frist),
                 SqlValue::timestamp(QDateTime(frist, QTime(9, 0))), SqlValue::logical(true), no, no,
                 SqlValue::logical(lest || utfort), SqlValue::logical(utfort), no, QVariant(), QVariant(), QVariant(), no,
                 QVariant(), QVariant(), QVariant()});
}

// A form is added for about 8% of current agreements. It is dated no earlier than 60 days ago, and
// its content is built from the participant and agreement data.
void DemoCaseEvents::skjema(const DemoDeltaker &d, const DemoAvtale &a)
{
    if (!a.gjelder(c.idag) || !c.dokumentTrekk.percent(8))
        return;
    const DemoAnsatt &eier = c.ansatte.at(a.ansvarlig);
    DemoDokumenter::Skjemadata data;
    data.navn = d.person.fulltNavn();
    data.fodselsdato = d.person.fodt.toString(QStringLiteral("dd.MM.yyyy"));
    data.tiltak = c.ordninger.at(a.ordning).kode;
    data.ansvarlig = eier.navn;
    data.avdeling = c.avdelinger.at(a.avdeling).navn;
    data.fra = qMax(a.fra, c.idag.addDays(-60));
    const QVariant ts = SqlValue::timestamp(arbeidstid(data.fra));
    const QVariant yes = SqlValue::logical(true);
    const QVariant no = SqlValue::logical(false);
    m_logg->add({c.ids.next(QStringLiteral("d_Logg")), d.deltakerId, d.kontaktId, a.id, eier.brukerId, eier.brukerId,
                 6, 2, DemoDokumenter::skjemaTittel(), ts, ts, SqlValue::date(data.fra), ts, no, no,
                 SqlValue::logical(c.dokumentTrekk.percent(10)), yes, no, yes, QVariant(), QVariant(), QVariant(), no,
                 m_dokumenter.skjema(data), QVariant(), QVariant()});
}

// Only current employees own these entries; without any, nothing is written. Each firm and NAV
// office that has people gets between 1 and 3 entries.
void DemoCaseEvents::kontaktjournal()
{
    static const QStringList organisasjon = {QStringLiteral("Avtale om arbeidstrening"),
                                             QStringLiteral("Møte om nye praksisplasser"),
                                             QStringLiteral("Telefon om oppfølging")};
    static const QStringList person = {QStringLiteral("Samtale om praksisplass"), QStringLiteral("E-post om vakter")};
    const QVariant yes = SqlValue::logical(true);
    const QVariant no = SqlValue::logical(false);
    QList<int> aktive;
    for (int i = 0; i < c.ansatte.size(); ++i) {
        if (!c.ansatte.at(i).tidligere)
            aktive << i;
    }
    if (aktive.isEmpty())
        return;
    for (const QList<DemoVirksomhet> *liste : {&c.bedrifter, &c.navKontorer}) {
        for (const DemoVirksomhet &v : *liste) {
            if (v.personer.isEmpty())
                continue;
            for (int i = c.dokumentTrekk.between(1, 3); i > 0; --i) {
                // Counting i down from the drawn number makes every even i a person entry. For
                // example, a draw of 3 gives organisation, person, organisation.
                const bool omPerson = i % 2 == 0;
                const int personId = c.dokumentTrekk.pick(v.personer);
                const DemoAnsatt &eier = c.ansatte.at(c.dokumentTrekk.pick(aktive));
                const QString tittel = c.dokumentTrekk.pick(omPerson ? person : organisasjon);
                // The type follows the title's first word. For example, "E-post om vakter" gives 1
                // and "Samtale om praksisplass" gives 11.
                const int type = tittel.startsWith(QLatin1String("Møte")) ? 4
                    : tittel.startsWith(QLatin1String("Telefon"))          ? 5
                    : tittel.startsWith(QLatin1String("E-post"))           ? 1
                                                                           : 11;
                const QDateTime tid = arbeidstid(c.idag.addDays(-c.dokumentTrekk.between(1, 400)));
                const QVariant ts = SqlValue::timestamp(tid);
                // An organisation's entry names the person it concerns; a
                // person's entry belongs to the person and its firm.
                m_logg->add({c.ids.next(QStringLiteral("d_Logg")), QVariant(), omPerson ? personId : v.kontaktId,
                             QVariant(), eier.brukerId, eier.brukerId, type, 0, tittel, ts, ts,
                             SqlValue::date(tid.date()), ts, no, no, no, yes, no, no, QVariant(), QVariant(), QVariant(),
                             no, m_dokumenter.notat(tittel, c.dokumentTrekk), v.kontaktId,
                             omPerson ? QVariant() : QVariant(personId)});
            }
        }
    }
}

void DemoCaseEvents::fravaer(const DemoDeltaker &d, const DemoAvtale &a)
{
    // Absence that has happened, and holidays planned up to two months ahead.
    const QDate forst = qMax(a.fra, c.idag.addYears(-2));
    // The window runs from the agreement start, but no further back than two years ago, to its
    // end, but no later than 60 days ahead.
    const QDate sist = qMin(a.til.isValid() ? a.til : c.idag.addDays(60), c.idag.addDays(60));
    if (sist < forst)
        return;
    // One more notice is allowed per 120 days of window, up to a cap of 4. For example, 400 days
    // gives 1 + 3 = 4.
    const int antall = c.random.between(0, qMin(4, 1 + int(forst.daysTo(sist)) / 120));
    QList<int> vekter;
    for (const FravaerType &t : fravaerTyper())
        vekter << t.vekt;
    const DemoOrdning &ordning = c.ordninger.at(a.ordning);
    for (int i = 0; i < antall; ++i) {
        const FravaerType &t = fravaerTyper().at(c.random.weighted(vekter));
        // Only type 11 may fall in the future; every other type ends by yesterday.
        const QDate siste = t.type == 11 ? sist : qMin(sist, c.idag.addDays(-1));
        if (siste < forst)
            continue;
        QDate fra = c.random.day(forst, siste);
        // Notices begin on working days, holidays on any day.
        if (t.type != 11 && fra.dayOfWeek() > 5)
            fra = mandagFra(fra) <= siste ? mandagFra(fra) : fra.addDays(5 - fra.dayOfWeek());
        // Moving back to Friday can cross the window's start, so that notice is dropped.
        if (fra < forst)
            continue;
        const int dager = c.random.between(t.minDager, t.maxDager);
        // A one-day notice starts and ends on the same date.
        const QDate til = fra.addDays(dager - 1);
        Decimal4 timer;
        if (t.type == 12)
            timer = Decimal4::fromRaw(2500 * c.random.between(1, 8));
        else if (t.type == 7 && c.random.percent(40))
            timer = Decimal4::fromRaw(35000);
        QVariant beskrivelse;
        if (!t.beskrivelser.isEmpty() && c.random.percent(50))
            beskrivelse = c.random.pick(t.beskrivelser);
        m_fravaer->add({c.ids.next(QStringLiteral("d_FraverMelding")), d.deltakerId, d.kontaktId, ordning.id, t.type,
                        SqlValue::date(fra), SqlValue::date(til), dager, timer.toDouble(), beskrivelse,
                        SqlValue::logical(false)});
    }
}

void DemoCaseEvents::turnus(const DemoDeltaker &d, const DemoAvtale &a)
{
    // Agreements that ended more than two years ago get no plan. Of the rest, about 60% get one.
    if (a.til.isValid() && a.til < c.idag.addYears(-2))
        return;
    if (!c.random.percent(60))
        return;
    const QDate start = mandagFra(a.fra);
    if (a.til.isValid() && a.til < start)
        return;
    // AMBT agreements favour the first plan (weights 50, 25, 25); others favour the second (30,
    // 40, 30).
    const bool tilrettelagt = QLatin1String(DemoSchemeProfile::forKode(c.ordninger.at(a.ordning).kode).kode) == QLatin1String("AMBT");
    const int valg = tilrettelagt ? c.random.weighted({50, 25, 25}) : c.random.weighted({30, 40, 30});
    static constexpr DemoTurnus::Plan planer[] = {DemoTurnus::Dagtid35, DemoTurnus::HalvDag, DemoTurnus::TreDager};
    const DemoTurnus &t = c.turnuser.at(planer[valg]);
    QDate slutt = a.til;
    // An agreement without an end date gets a plan that ends 24 months after the start in half the
    // cases, and an open-ended plan otherwise.
    if (!slutt.isValid() && c.random.percent(50))
        slutt = start.addMonths(24);
    const QVariant yes = SqlValue::logical(true);
    m_turnus->add({c.ids.next(QStringLiteral("d_AvtaleTurnus")), d.deltakerId, a.id, t.id, t.navn,
                   SqlValue::date(start), SqlValue::date(slutt), t.uker, t.timerPrUke, yes, yes,
                   SqlValue::logical(false)});
}

// The organisation journal is added before the journal writer is flushed. The first writer that
// fails stops the rest, and its message is left in error.
bool DemoCaseEvents::finish(QString *error)
{
    kontaktjournal();
    return DemoDokumenter::skrivMaler(c, error) && c.finish(*m_logg, error) && m_vedlegg.finish(error)
        && c.finish(*m_fravaer, error) && c.finish(*m_turnus, error);
}
