/*
 * Generates the demo participants one at a time. lagDeltaker() draws a person, a department and a
 * chain of agreements and reserves their keys. skrivDeltaker() writes the contact, participant,
 * responsibles, agreements, relations and background, and DemoCaseEvents adds the case events for
 * the same participant. Every draw comes from the shared c.random, so the order of the calls
 * decides the data for a given seed. Indices into c.ansatte, c.ordninger and c.avdelinger are
 * passed around and become database keys only when rows are written.
 */
#include "demoparticipants.h"

#include "democaseevents.h"
#include "democontext.h"
#include "demoschemeprofile.h"

#include "foundation/sqlvalue.h"

namespace {

QVariant dato(const QDate &d)
{
    return SqlValue::date(d);
}

// An id of 0 or below becomes NULL, for optional links such as a work leader or a doctor.
QVariant idOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

const char *const Kommentarer[] = {
    "Ønsker å prøve seg i butikk etter hvert.",
    "Har behov for tilrettelagt arbeidstid de første ukene.",
    "Trenger tolk i møter med NAV.",
    "Har førerkort klasse B.",
    "Avtalt redusert stilling på grunn av helse.",
    "Møter stabilt og er motivert.",
};

const char *const Diagnosetyper[] = {
    "Fysiske tilpasinger", "Materielle tilpasninger", "Adgangstilpasninger", "Fysiske lidelser",
    "Muskel og skjelettlidelser", "Psykiske lidelser", "Sosial mistilpasning", "Sansetap", "Annet",
    "Ikke spesifisert",
};

const char *const Diagnosebeskrivelser[] = {
    "Trenger hev- og senkbart arbeidsbord.",
    "Kan ikke løfte mer enn 10 kg.",
    "Har behov for faste pauser.",
    "Tåler ikke langvarig stående arbeid.",
    "Trenger skjermet arbeidsplass med lite støy.",
    "Nedsatt hørsel, bruker høreapparat.",
    "Trenger skriftlige instruksjoner.",
};

const char *const Videregaende[] = {
    "Vg1 Restaurant- og matfag", "Vg2 Bygg- og anleggsteknikk", "Vg3 Studiespesialisering",
    "Vg2 Helsearbeiderfag", "Vg1 Teknologi- og industrifag", "Vg2 Salg, service og reiseliv",
    "Vg1 Elektro og datateknologi", "Vg2 Naturbruk", "Vg1 Frisør, blomster, interiør og eksponeringsdesign",
};

const char *const Erfaring[] = {
    "Butikkmedarbeider", "Lagerarbeider", "Renholder", "Kokk", "Barnehageassistent", "Sjåfør",
    "Servitør", "Pleieassistent", "Produksjonsarbeider", "Bilpleier", "Vaktmester", "Kassemedarbeider",
};

const char *const Kurs[] = {
    "Truckførerkurs", "Norskkurs", "Førstehjelpskurs", "Hygienekurs", "Datakurs for nybegynnere",
    "Kurs i jobbsøking", "Kurs i arbeidsmiljø og sikkerhet",
};

const char *const Hoyere[] = {
    "Bachelor i økonomi og administrasjon", "Årsstudium i pedagogikk", "Bachelor i sykepleie",
    "Fagskole i elektro", "Ingeniørutdanning, ikke fullført",
};

// Takes the array by reference so that N is its real element count, and decodes the entry as UTF-8
// because several contain æ, ø or å.
template <typename T, std::size_t N>
QString en(DemoRandom &random, T (&liste)[N])
{
    return QString::fromUtf8(liste[random.below(int(N))]);
}

} // namespace

// Each table writer is opened here once. Rows from all participants collect in them until
// finish().
DemoParticipants::DemoParticipants(DemoContext &context)
    : c(context), m_hendelser(std::make_unique<DemoCaseEvents>(context)), m_kontakter(context)
{
    m_deltaker = c.writer(QStringLiteral("d_Deltaker"), {"Id", "KontaktId", "Aktiv", "EierId", "Dato", "Deleted"});
    m_avtale = c.writer(QStringLiteral("d_Avtale"),
                        {"Id", "DeltakerId", "OrdningId", "AvdelingId", "DatoFra", "DatoTil", "Kontakt1Id",
                         "Kontakt2Id", "SaksbehandlerAetatId", "NAVId", "FastlegeID", "ArbeidsOppgaver", "TimerPrUke",
                         "Kommentar", "Lonn", "LonnFraDato", "StillingId", "Formal", "Deleted"});
    m_ansvarlig = c.writer(QStringLiteral("d_Deltaker_Ansvarlig"), {"Id", "DeltakerId", "AnsvarligId"});
    m_relasjon = c.writer(QStringLiteral("d_KontaktRelasjon"),
                          {"Id", "KontaktFraId", "KontaktTilId", "RelasjonId", "Rolle", "Navn", "Mobil", "Epost",
                           "Deleted"});
    m_bakgrunn = c.writer(QStringLiteral("d_DeltakerBakgrunn"),
                          {"Id", "DeltakerId", "TypeId", "Beskrivelse", "FraMnd", "FraAr", "TilMnd", "TilAr", "Deleted"});
    m_diagnose = c.writer(QStringLiteral("d_Diagnose"),
                          {"Id", "DeltakerId", "KontaktId", "Type", "MedBeteg", "Varig", "Beskrivelse", "Deleted"});
    m_historikk = c.writer(QStringLiteral("d_AvtaleHistorikk"),
                           {"Id", "AvtaleId", "DeltakerId", "DatoEndret", "Endring", "EndretAv"});
    m_bistand = c.writer(QStringLiteral("d_DeltakerBistand"),
                         {"Id", "DeltakerId", "TiltakId", "BedriftId", "KontaktId", "AnsvarligId", "Aktiv"});
}

// Defined here, where democaseevents.h is included, so the unique_ptr deletes a complete
// DemoCaseEvents.
DemoParticipants::~DemoParticipants() = default;

bool DemoParticipants::write(int antall, QString *error)
{
    // Reports progress every tenth of the run, but never more often than every 1000 participants.
    // With 50000 participants, reports come at 5000, 10000 and so on up to 45000, then the closing
    // message; below 1000 participants only the closing message appears.
    const int steg = qMax(1000, antall / 10);
    for (int i = 1; i <= antall; ++i) {
        DemoDeltaker d = lagDeltaker();
        skrivDeltaker(d);
        // Events are written right after their participant, once its keys and agreements are
        // final.
        m_hendelser->skriv(d);
        if (i % steg == 0 && i < antall)
            c.melding(QStringLiteral("Deltakere: %1 av %2").arg(i).arg(antall));
    }
    c.melding(QStringLiteral("Deltakere: %1 av %1").arg(antall));
    return finish(error);
}

// Returns an index into c.ordninger, chosen by the weight in each scheme's profile. Inactive
// schemes weigh 0 unless ogsaInaktive is set.
int DemoParticipants::velgOrdning(bool ogsaInaktive)
{
    QList<int> vekter;
    for (const DemoOrdning &o : c.ordninger)
        vekter << ((o.aktiv || ogsaInaktive) ? DemoSchemeProfile::forKode(o.kode).vekt : 0);
    int total = 0;
    for (int v : vekter)
        total += v;
    // A register with only inactive schemes still places people somewhere.
    return total > 0 ? c.random.weighted(vekter) : c.random.below(int(c.ordninger.size()));
}

// Returns an index into c.ansatte. With ogsaTidligere, 15 % of calls draw from all staff, former
// included, but keep the result only if it is in the same department. Otherwise it picks an active
// member of the department, then of any department, and as a last resort index 0.
int DemoParticipants::velgAnsatt(int avdeling, bool ogsaTidligere)
{
    if (ogsaTidligere && c.random.percent(15)) {
        const int i = c.random.below(int(c.ansatte.size()));
        if (c.ansatte.at(i).avdeling == avdeling)
            return i;
    }
    const QList<int> &aktive = c.aktiveIAvdeling.at(avdeling);
    if (!aktive.isEmpty())
        return c.random.pick(aktive);
    for (const QList<int> &andre : c.aktiveIAvdeling)
        if (!andre.isEmpty())
            return c.random.pick(andre);
    return 0;
}

// Plans up to three agreements, oldest first; the latest one decides the participant's state.
QList<DemoAvtale> DemoParticipants::planleggAvtaler(const DemoPerson &person, int avdeling)
{
    enum Siste { Lopende, Avsluttet, Fremtidig, Venteliste };
    // weighted() returns an index, so the weights 60/28/12 give 1, 2 or 3 planned agreements.
    const int antall = 1 + c.random.weighted({60, 28, 12});
    const int siste = c.random.weighted({55, 30, 10, 5});
    const QDate voksen = person.fodt.addYears(18);

    QList<DemoAvtale> avtaler;
    DemoAvtale a;
    a.avdeling = avdeling;
    // Only an agreement that has already ended may use an inactive scheme.
    a.ordning = velgOrdning(siste == Avsluttet);
    const DemoSchemeProfile &profil = DemoSchemeProfile::forKode(c.ordninger.at(a.ordning).kode);
    const int varighet = c.random.between(profil.minDager, profil.maxDager);
    switch (siste) {
    case Lopende:
        // Open-ended: the agreement started up to the scheme's duration ago, at most six years,
        // and has no end date.
        if (c.random.percent(profil.apenProsent)) {
            a.fra = c.idag.addDays(-c.random.between(0, qMin(varighet, 6 * 365)));
        } else {
            // Fixed term: the agreement started within the last duration and ends duration days
            // after its start.
            a.fra = c.idag.addDays(-c.random.below(varighet));
            a.til = a.fra.addDays(varighet);
        }
        break;
    case Avsluttet:
        a.til = c.idag.addDays(-c.random.between(1, 4 * 365));
        a.fra = a.til.addDays(-varighet);
        break;
    case Fremtidig:
        a.fra = c.idag.addDays(c.random.between(3, 90));
        if (!c.random.percent(profil.apenProsent))
            a.til = a.fra.addDays(varighet);
        break;
    // Waiting list: both dates stay invalid.
    default:
        break;
    }
    // Nobody starts before turning 18. If that pushes the start past the end, the end moves to
    // start plus duration; for example, an end 100 days before the 18th birthday becomes the
    // birthday plus the duration.
    if (a.fra.isValid() && a.fra < voksen)
        a.fra = voksen;
    if (a.til.isValid() && a.til < a.fra)
        a.til = a.fra.addDays(varighet);
    a.ansvarlig = velgAnsatt(a.avdeling, siste == Avsluttet);
    avtaler << a;

    // Earlier agreements, each ended some time before the next began.
    QDate neste = a.fra.isValid() ? a.fra : c.idag.addDays(-c.random.between(30, 365));
    // Earlier agreements chain backwards from the first agreement's start, or from 30–365 days ago
    // for a waiting list. Each one ends 1–300 days before the next begins.
    for (int k = 1; k < antall; ++k) {
        DemoAvtale f;
        f.avdeling = c.random.percent(80) ? avdeling : c.random.below(int(c.avdelinger.size()));
        f.ordning = velgOrdning(true);
        const DemoSchemeProfile &p = DemoSchemeProfile::forKode(c.ordninger.at(f.ordning).kode);
        f.til = neste.addDays(-c.random.between(1, 300));
        f.fra = f.til.addDays(-c.random.between(p.minDager, qMin(p.maxDager, 3 * 365)));
        // An earlier agreement that would start before the participant turned 18 is dropped and
        // the chain stops. For young people, fewer agreements than planned is therefore normal.
        if (f.fra < voksen)
            break;
        f.ansvarlig = velgAnsatt(f.avdeling, true);
        // prepend keeps the list oldest first, so last() stays the agreement drawn above.
        avtaler.prepend(f);
        neste = f.fra;
    }
    return avtaler;
}

DemoDeltaker DemoParticipants::lagDeltaker()
{
    DemoDeltaker d;
    static const QStringList domener = {QStringLiteral("epost.example"), QStringLiteral("post.example"),
                                        QStringLiteral("mail.example")};
    const QString domene = c.random.pick(domener);
    // Ages 18 to 64 as of today; the e-mail domain is drawn once per person.
    d.person = c.personer.person(18, 64, c.idag, domene);
    const int avdeling = c.random.below(int(c.avdelinger.size()));
    d.avtaler = planleggAvtaler(d.person, avdeling);
    // Keys are reserved here, before any row is written, so agreements and events can refer to
    // them.
    d.deltakerId = c.ids.next(QStringLiteral("d_Deltaker"));
    for (DemoAvtale &a : d.avtaler)
        a.id = c.ids.next(QStringLiteral("d_Avtale"));
    // The first responsible is the responsible of the latest agreement, and skrivDeltaker uses it
    // as the owner.
    d.ansvarlige << d.avtaler.last().ansvarlig;
    // A second responsible, often a job specialist of another department.
    if (c.random.percent(25)) {
        const int fra = c.random.percent(40) ? c.random.below(int(c.avdelinger.size())) : avdeling;
        const int annen = velgAnsatt(fra, false);
        // An index equal to the first responsible is not added twice.
        if (annen != d.ansvarlige.first())
            d.ansvarlige << annen;
    }
    return d;
}

void DemoParticipants::skrivDeltaker(DemoDeltaker &d)
{
    const QVariant no = SqlValue::logical(false);
    const DemoAnsatt &ansvarlig = c.ansatte.at(d.ansvarlige.first());
    // The contact's owner is the first responsible's deltakerId, the same key written as EierId on
    // the participant row.
    d.kontaktId = m_kontakter.person(d.person, QString(), 0, ansvarlig.deltakerId);

    const DemoAvtale &forste = d.avtaler.first();
    const DemoAvtale &siste = d.avtaler.last();
    // The application date is 7–90 days before the first agreement's start, or 1–120 days ago when
    // there is no start date (waiting list).
    const QDate soknad = forste.fra.isValid() ? forste.fra.addDays(-c.random.between(7, 90))
                                              : c.idag.addDays(-c.random.between(1, 120));
    // Active when the latest agreement has no end date or ends today or later, so a waiting-list
    // participant counts as active.
    const bool aktiv = !siste.til.isValid() || siste.til >= c.idag;
    m_deltaker->add({d.deltakerId, d.kontaktId, SqlValue::logical(aktiv), ansvarlig.deltakerId, dato(soknad), no});
    for (int a : d.ansvarlige)
        m_ansvarlig->add({c.ids.next(QStringLiteral("d_Deltaker_Ansvarlig")), d.deltakerId, c.ansatte.at(a).deltakerId});

    // One NAV office, one caseworker and, for about 70 %, one doctor are drawn per participant and
    // used on every agreement. saksbehandler is an index into that office's people, while lege is
    // a contact key.
    const int nav = c.random.below(int(c.navKontorer.size()));
    const DemoVirksomhet &kontor = c.navKontorer.at(nav);
    const int saksbehandler = c.random.below(int(kontor.personer.size()));
    int lege = 0;
    if (!c.legekontorer.isEmpty() && c.random.percent(70)) {
        const DemoVirksomhet &legekontor = c.random.pick(c.legekontorer);
        lege = c.random.pick(legekontor.personer);
    }
    for (const DemoAvtale &a : d.avtaler)
        skrivAvtale(d, a, nav, saksbehandler, lege);
    skrivRelasjoner(d, nav, saksbehandler);
    skrivBakgrunn(d);
}

void DemoParticipants::skrivAvtale(const DemoDeltaker &d, const DemoAvtale &a, int nav, int saksbehandler, int lege)
{
    const QVariant no = SqlValue::logical(false);
    const DemoOrdning &ordning = c.ordninger.at(a.ordning);
    const DemoSchemeProfile &profil = DemoSchemeProfile::forKode(ordning.kode);
    const DemoAvdeling &avdeling = c.avdelinger.at(a.avdeling);
    const DemoAnsatt &ansvarlig = c.ansatte.at(a.ansvarlig);
    // A work leader is set for about 60 % and left NULL when the draw lands on the responsible.
    int arbeidsleder = 0;
    if (c.random.percent(60)) {
        const int i = velgAnsatt(a.avdeling, false);
        if (i != a.ansvarlig)
            arbeidsleder = c.ansatte.at(i).deltakerId;
    }
    QVariant kommentar;
    if (c.random.percent(15))
        kommentar = en(c.random, Kommentarer);
    QVariant lonn;
    if (c.random.percent(50))
        lonn = c.random.pick(c.lonnstrinnTiltak);
    const int stilling = c.random.pick(avdeling.stillinger);
    const DemoVirksomhet &kontor = c.navKontorer.at(nav);
    // Values follow the column list in the constructor; LonnFraDato takes the start date.
    m_avtale->add({a.id, d.deltakerId, ordning.id, avdeling.id, dato(a.fra), dato(a.til), ansvarlig.deltakerId,
                   idOrNull(arbeidsleder), kontor.personer.at(saksbehandler), kontor.kontaktId, idOrNull(lege),
                   avdeling.arbeid, c.timegruppeTiltak, kommentar, lonn, dato(a.fra), stilling,
                   QString::fromUtf8(profil.formal), no});

    // Waiting-list agreements get no history and no assistance row.
    if (!a.fra.isValid())
        return;
    // The history screen shows who took the case and, for ended
    // agreements, an end date moved on the way; worded as the agreement
    // page writes it.
    if (c.random.percent(30))
        m_historikk->add({c.ids.next(QStringLiteral("d_AvtaleHistorikk")), a.id, d.deltakerId, dato(a.fra),
                          QStringLiteral("Ansvarlig endret fra  til ") + ansvarlig.navn, ansvarlig.navn});
    if (a.til.isValid() && a.til < c.idag && c.random.percent(25)) {
        // The former end date lies 14–90 days after the real one, so the text reads as an end
        // moved earlier. The change is dated 1–20 days before the end, but never before the start.
        const QDate gammel = a.til.addDays(c.random.between(14, 90));
        m_historikk->add({c.ids.next(QStringLiteral("d_AvtaleHistorikk")), a.id, d.deltakerId,
                          dato(qMax(a.fra, a.til.addDays(-c.random.between(1, 20)))),
                          QStringLiteral("sqlAvtaleDatoTil endret fra %1 til %2")
                              .arg(gammel.toString(QStringLiteral("dd.MM.yyyy")), a.til.toString(QStringLiteral("dd.MM.yyyy"))),
                          ansvarlig.navn});
    }
    // Only schemes at an ordinary workplace, and only when firms exist. The firm's first and last
    // person become contact and responsible, which is the same person when the firm has only one.
    if (profil.ordinaerArbeidsplass && !c.bedrifter.isEmpty() && c.random.percent(30)) {
        const DemoVirksomhet &bedrift = c.random.pick(c.bedrifter);
        m_bistand->add({c.ids.next(QStringLiteral("d_DeltakerBistand")), d.deltakerId, a.id, bedrift.kontaktId,
                        bedrift.personer.first(), bedrift.personer.last(), SqlValue::logical(a.gjelder(c.idag))});
    }
}

void DemoParticipants::skrivRelasjoner(const DemoDeltaker &d, int nav, int saksbehandler)
{
    const QVariant no = SqlValue::logical(false);
    const DemoVirksomhet &kontor = c.navKontorer.at(nav);
    const QString saksbehandlerRolle = QStringLiteral("Saksbehandler");
    // A relation is written only when its role name exists in c.relasjoner, which supplies
    // RelasjonId.
    if (c.relasjoner.contains(saksbehandlerRolle))
        m_relasjon->add({c.ids.next(QStringLiteral("d_KontaktRelasjon")), d.kontaktId, kontor.personer.at(saksbehandler),
                         c.relasjoner.value(saksbehandlerRolle), saksbehandlerRolle, kontor.personNavn.at(saksbehandler),
                         QVariant(), QVariant(), no});
    const QString naermeste = QStringLiteral("Primærkontakt");
    if (c.relasjoner.contains(naermeste) && c.random.percent(25)) {
        // About a quarter get a primary contact: a new person aged 20–85 who shares the
        // participant's surname 60 % of the time.
        const bool sammeNavn = c.random.percent(60);
        const bool mann = c.random.percent(50);
        const QString etternavn = sammeNavn ? d.person.etternavn : c.personer.etternavn();
        const DemoPerson p = c.personer.person(etternavn, mann, 20, 85, c.idag, QStringLiteral("epost.example"));
        // The new person is written through m_kontakter like the participant and is owned by the
        // first responsible.
        const int id = m_kontakter.person(p, QString(), 0, c.ansatte.at(d.ansvarlige.first()).deltakerId);
        m_relasjon->add({c.ids.next(QStringLiteral("d_KontaktRelasjon")), d.kontaktId, id, c.relasjoner.value(naermeste),
                         naermeste, p.fulltNavn(), p.mobil, p.epost.isEmpty() ? QVariant() : QVariant(p.epost), no});
    }
}

void DemoParticipants::skrivBakgrunn(const DemoDeltaker &d)
{
    const QVariant no = SqlValue::logical(false);
    const int fodt = d.person.fodt.year();
    const int iAr = c.idag.year();
    // Rows starting after this year are skipped, and end years are capped at this year.
    auto linje = [&](int type, const QString &tekst, int fraAr, int fraMnd, int tilAr, int tilMnd) {
        if (fraAr > iAr)
            return;
        tilAr = qMin(tilAr, iAr);
        m_bakgrunn->add({c.ids.next(QStringLiteral("d_DeltakerBakgrunn")), d.deltakerId, type, tekst, fraMnd, fraAr,
                         tilMnd, tilAr, no});
    };
    if (c.random.percent(70)) {
        const QString tekst = en(c.random, Videregaende);
        const int lengde = c.random.between(1, 3);
        // Upper secondary runs from August at age 16 to June one to three years later.
        linje(2, tekst, fodt + 16, 8, fodt + 16 + lengde, 6);
    }
    if (c.random.percent(8)) {
        const QString tekst = en(c.random, Hoyere);
        const int lengde = c.random.between(1, 4);
        linje(c.random.percent(50) ? 3 : 4, tekst, fodt + 19, 8, fodt + 19 + lengde, 6);
    }
    // Work experience only for those older than 21, starting between age 18 and last year.
    if (c.random.percent(60) && iAr - fodt > 21) {
        const QString tekst = en(c.random, Erfaring);
        const int fra = c.random.between(fodt + 18, iAr - 1);
        const int lengde = c.random.between(0, 6);
        const int fraMnd = c.random.between(1, 12);
        const int tilMnd = c.random.between(1, 12);
        linje(5, tekst, fra, fraMnd, fra + lengde, tilMnd);
    }
    if (c.random.percent(30)) {
        const QString tekst = en(c.random, Kurs);
        // qMin keeps the lower bound no later than this year, so the range passed to between()
        // stays valid.
        const int ar = c.random.between(qMin(fodt + 18, iAr), iAr);
        const int mnd = c.random.between(1, 12);
        linje(6, tekst, ar, mnd, ar, mnd);
    }
    if (c.random.percent(12)) {
        const QString type = en(c.random, Diagnosetyper);
        const bool varig = c.random.percent(40);
        const QString beskrivelse = en(c.random, Diagnosebeskrivelser);
        m_diagnose->add({c.ids.next(QStringLiteral("d_Diagnose")), d.deltakerId, d.kontaktId, type, QVariant(),
                         SqlValue::logical(varig), beskrivelse, no});
    }
}

bool DemoParticipants::finish(QString *error)
{
    // Contacts are finished first and case events last. && stops at the first failure, so the
    // later writers are not finished and error holds that step's message.
    return m_kontakter.finish(error) && c.finish(*m_deltaker, error) && c.finish(*m_avtale, error)
        && c.finish(*m_ansvarlig, error) && c.finish(*m_relasjon, error) && c.finish(*m_bakgrunn, error)
        && c.finish(*m_diagnose, error) && c.finish(*m_historikk, error) && c.finish(*m_bistand, error)
        && m_hendelser->finish(error);
}
