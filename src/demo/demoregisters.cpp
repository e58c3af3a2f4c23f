/*
 * Seeds the registers the demo data builds on: write reads scheme, hour-group, relation and
 * log-type keys into the DemoContext, then adds the company, departments with their positions,
 * wage steps, access groups, rotations, contact groups and an evaluation template. The steps run
 * in a chain that stops at the first one returning false, and later steps use what earlier ones
 * left in the context. Rows are collected in writers from c.writer, with keys from c.ids.next, and
 * sent by c.finish. setLedere is not part of that chain; it reads c.ansatte, so the staff must
 * exist before it runs.
 */
#include "demoregisters.h"

#include "democontext.h"

#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTime>

namespace {

// A QVariant with no value, passed where a column is left empty.
const QVariant Null;

QVariant yes() { return SqlValue::logical(true); }
QVariant no() { return SqlValue::logical(false); }

// Norwegian numbers with a modulus-11 check digit (organisation and bank
// account numbers): `digits` random digits after `first`, then the check
// digit; drawn again when the remainder allows none.
QString mod11Number(DemoRandom &random, int first, int digits, const QList<int> &weights)
{
    // Example: the organisation number fixes 9 and draws seven more digits, eight in all, and the
    // check digit makes nine. A remainder of 0 gives k = 11 and check digit 0; a remainder of 1
    // gives k = 10, no digit exists, and the whole number is drawn again.
    for (;;) {
        QList<int> d {first};
        for (int i = 1; i < digits; ++i)
            d << random.below(10);
        int sum = 0;
        for (int i = 0; i < digits; ++i)
            sum += d.at(i) * weights.at(i);
        const int k = 11 - sum % 11;
        if (k == 10)
            continue;
        d << (k == 11 ? 0 : k);
        QString out;
        for (int x : d)
            out += QString::number(x);
        return out;
    }
}

// The department name, a description of its work and the position title its participants get.
struct AvdelingMal
{
    const char *navn;
    const char *arbeid;
    const char *stilling;
};

// The departments of a typical provider, in the order they are taken.
const AvdelingMal Avdelinger[] = {
    {"Produksjon og montering", "Pakking og montering", "Produksjonsmedarbeider"},
    {"Avklaring og kartlegging", "Arbeidsutprøving og kartlegging", "Arbeidstaker på tiltak"},
    {"Kantine og catering", "Matlaging og servering", "Kantinemedarbeider"},
    {"Oppfølging og jobbformidling", "Jobbsøking og oppfølging på arbeidsplass", "Arbeidstaker på tiltak"},
    {"Vaskeri", "Vask og stryk av tekstiler", "Vaskerimedarbeider"},
    {"Snekkerverksted", "Snekring og møbelproduksjon", "Verkstedmedarbeider"},
    {"Gjenbruksbutikk", "Butikkdrift og varemottak", "Butikkmedarbeider"},
    {"Grønt arbeid", "Hagestell og utomhusarbeid", "Gartnermedarbeider"},
    {"Kontor og resepsjon", "Kontorarbeid og sentralbord", "Kontormedarbeider"},
    {"Mekanisk verksted", "Sveising og mekanisk arbeid", "Verkstedmedarbeider"},
    {"IT-verksted", "Reparasjon og klargjøring av PC-er", "IT-medarbeider"},
    {"Transport og lager", "Lagerarbeid og varelevering", "Lagermedarbeider"},
};

// One access rule: module code, department and owner values, and the flags for show, new, delete,
// edit and details; details fills all five detail columns.
struct Regel
{
    const char *modul;
    int avdeling;
    int eier;
    bool vis, ny, slett, rediger, detaljer;
};

} // namespace

// Order matters: skrivBedrift sets c.domene before skrivAvdelinger builds the department addresses
// from it, and lesSeedData must succeed before anything is written.
bool DemoRegisters::write(DemoContext &c, int avdelinger, QString *error)
{
    return lesSeedData(c, error) && skrivBedrift(c, error) && skrivAvdelinger(c, avdelinger, error)
        && skrivLonnstrinn(c, error) && skrivTilgang(c, error) && skrivTurnuser(c, error)
        && skrivKontaktgrupper(c, error) && skrivEvaluering(c, error);
}

bool DemoRegisters::lesSeedData(DemoContext &c, QString *error)
{
    QSqlQuery q(c.db);
    // Reports the query's last error under the name of what was being read, and gives false for
    // the caller to return.
    auto failed = [&](const QString &what) {
        *error = QStringLiteral("Kan ikke lese %1: %2").arg(what, q.lastError().text());
        return false;
    };
    // Scheme 10 is the staff's own.
    if (!q.exec(QStringLiteral("SELECT Id, Kode, Aktiv FROM d_Ordning "
                               "WHERE (Deleted IS NULL OR Deleted = FALSE) AND Id <> 10 ORDER BY Id")))
        return failed(QStringLiteral("tiltaksordningene"));
    while (q.next())
        c.ordninger << DemoOrdning {q.value(0).toInt(), q.value(1).toString().trimmed(), SqlValue::toLogical(q.value(2), true)};
    // An empty result stops the chain before anything is written.
    if (c.ordninger.isEmpty()) {
        *error = QStringLiteral("Databasen har ingen tiltaksordninger å plassere deltakere i.");
        return false;
    }
    if (!q.exec(QStringLiteral("SELECT Id FROM d_OppsettTimer ORDER BY Id")))
        return failed(QStringLiteral("timegruppene"));
    QList<int> grupper;
    while (q.next())
        grupper << q.value(0).toInt();
    // Participants use the second hour group, staff the first; with one group both get it, so ids
    // {4} give 4 and 4, and with none both are 0.
    c.timegruppeAnsatt = grupper.value(0);
    c.timegruppeTiltak = grupper.value(1, c.timegruppeAnsatt);
    // Roles for persons come before the same name offered for organisations.
    if (!q.exec(QStringLiteral("SELECT Id, Rolle FROM d_Relasjon ORDER BY Bedrift, Id")))
        return failed(QStringLiteral("relasjonene"));
    // Only the first id read for each trimmed role name is kept; later rows with the same name are
    // skipped.
    while (q.next()) {
        const QString rolle = q.value(1).toString().trimmed();
        if (!c.relasjoner.contains(rolle))
            c.relasjoner.insert(rolle, q.value(0).toInt());
    }
    if (!q.exec(QStringLiteral("SELECT Id FROM s_LoggType")))
        return failed(QStringLiteral("loggtypene"));
    while (q.next())
        c.loggTyper.insert(q.value(0).toInt());
    return true;
}

bool DemoRegisters::skrivBedrift(DemoContext &c, QString *error)
{
    // Every random draw here comes before the first query, so the sequence is the same whatever
    // the database holds.
    const DemoPoststed &hjem = c.personer.hjem();
    const QString sted = DemoPersonFactory::stedsnavn(hjem.sted);
    static const QStringList endelser = {QStringLiteral("Vekst AS"), QStringLiteral("Arbeid og Inkludering AS"),
                                         QStringLiteral("Industrier AS"), QStringLiteral("Kompetanse AS")};
    const QString endelse = c.random.pick(endelser);
    // For a home place "MO I RANA" and suffix "Vekst AS" this gives "Mo i Rana Vekst AS" and the
    // domain "moirana-vekst.example": ascii with an empty separator joins the words.
    c.bedriftNavn = sted + QLatin1Char(' ') + endelse;
    // Reserved for examples, so no mail from the demo reaches anyone.
    c.domene = DemoPersonFactory::ascii(sted, QString()) + QLatin1Char('-')
        + DemoPersonFactory::ascii(endelse.section(QLatin1Char(' '), 0, 0), QString()) + QStringLiteral(".example");
    // Nine digits starting with 9; the account below has eleven starting with 1 and is stored as
    // four, two and five digits separated by dots.
    const QString orgNr = mod11Number(c.random, 9, 8, {3, 2, 7, 6, 5, 4, 3, 2});
    const QString konto = mod11Number(c.random, 1, 10, {5, 4, 3, 2, 7, 6, 5, 4, 3, 2});
    const QString adresse = c.personer.gateadresse();
    const QString telefon = c.personer.fasttelefon();
    // The seeded company row keeps its key; a database without one gets it.
    QSqlQuery q(c.db);
    // With an empty table the INSERT first makes a row; the UPDATE has no WHERE and so sets these
    // values on every d_Bedrift row.
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM d_Bedrift")) || !q.next()) {
        *error = q.lastError().text();
        return false;
    }
    if (q.value(0).toInt() == 0 && !c.kjor(QStringLiteral("INSERT INTO d_Bedrift (Arbeidstid) VALUES (37.5)"), {}, error))
        return false;
    return c.kjor(QStringLiteral("UPDATE d_Bedrift SET Navn = ?, Adresse = ?, PostNr = ?, Sted = ?, OrgNr = ?, "
                                 "Telefon = ?, EPost = ?, Internett = ?, BankKonto = ?, Lerebedrift = ?"),
                  {c.bedriftNavn, adresse, hjem.postNr, sted, orgNr, telefon,
                   QStringLiteral("post@") + c.domene, QStringLiteral("www.") + c.domene,
                   konto.left(4) + QLatin1Char('.') + konto.mid(4, 2) + QLatin1Char('.') + konto.mid(6), yes()},
                  error);
}

bool DemoRegisters::skrivAvdelinger(DemoContext &c, int antall, QString *error)
{
    auto avdeling = c.writer(QStringLiteral("d_Avdeling"),
                             {"Id", "Navn", "Adresse", "PostNr", "Epost", "Telefon", "Deleted"});
    auto stilling = c.writer(QStringLiteral("d_Stilling"), {"Id", "Navn", "Type", "Aktiv"});
    QHash<QString, int> stillinger;
    // Looks positions up by name, so a title shared by several departments gets one d_Stilling row
    // and one id.
    auto stillingId = [&](const QString &navn, int type) {
        auto it = stillinger.find(navn);
        if (it != stillinger.end())
            return it.value();
        const int id = c.ids.next(QStringLiteral("d_Stilling"));
        stilling->add({id, navn, type, yes()});
        return stillinger.insert(navn, id).value();
    };
    // Staff titles get type 1 and participant titles type 2; c.stillingsnavnAnsatt and
    // c.stillingerAnsatt grow together, so the same index gives a title and its id.
    for (const char *navn : {"Avdelingsleder", "Veileder", "Jobbspesialist", "Arbeidsleder", "Konsulent"}) {
        c.stillingsnavnAnsatt << QString::fromUtf8(navn);
        c.stillingerAnsatt << stillingId(c.stillingsnavnAnsatt.last(), 1);
    }

    // One street address, drawn once, serves every department.
    const QString adresse = c.personer.gateadresse();
    // Clamped to the twelve templates: 0 asks for one department, 20 gets twelve, taken from the
    // top of the list.
    const int n = qBound(1, antall, int(std::size(Avdelinger)));
    for (int i = 0; i < n; ++i) {
        const AvdelingMal &mal = Avdelinger[i];
        DemoAvdeling a;
        a.id = c.ids.next(QStringLiteral("d_Avdeling"));
        a.navn = QString::fromUtf8(mal.navn);
        a.arbeid = QString::fromUtf8(mal.arbeid);
        a.stillinger << stillingId(QString::fromUtf8(mal.stilling), 2);
        // Every department also offers "Arbeidstaker på tiltak"; where that is already its own
        // title, as for "Avklaring og kartlegging", it is not listed twice. The call in the
        // condition creates that position the first time it runs.
        if (a.stillinger.first() != stillingId(QStringLiteral("Arbeidstaker på tiltak"), 2))
            a.stillinger << stillingId(QStringLiteral("Arbeidstaker på tiltak"), 2);
        // The mailbox is the first word of the name: "Grønt arbeid" becomes "gront@" followed by
        // the domain.
        const QString epost = DemoPersonFactory::ascii(a.navn.section(QLatin1Char(' '), 0, 0), QStringLiteral("-"))
            + QLatin1Char('@') + c.domene;
        const QString telefon = c.personer.fasttelefon();
        avdeling->add({a.id, a.navn, adresse, c.personer.hjem().postNr, epost, telefon, no()});
        c.avdelinger << a;
    }
    // One slot per department written, indexed like c.avdelinger.
    c.aktiveIAvdeling.resize(c.avdelinger.size());
    return c.finish(*avdeling, error) && c.finish(*stilling, error);
}

bool DemoRegisters::skrivLonnstrinn(DemoContext &c, QString *error)
{
    auto w = c.writer(QStringLiteral("d_Lonnstrinn"), {"Id", "Navn", "Lonn"});
    for (int trinn = 1; trinn <= 3; ++trinn) {
        const int id = c.ids.next(QStringLiteral("d_Lonnstrinn"));
        // Participant steps 1 to 3 get 125, 140 and 155.
        w->add({id, QStringLiteral("Tiltakslønn, trinn %1").arg(trinn), 110 + 15 * trinn});
        c.lonnstrinnTiltak << id;
    }
    // Lonn is an hourly wage: the step's yearly pay over a full year's
    // 1,950 hours (37.5 a week).
    for (int trinn : {30, 38, 45, 52, 60}) {
        const int id = c.ids.next(QStringLiteral("d_Lonnstrinn"));
        // Example: step 38 gives 380,000 + 8 × 9,000 = 452,000 a year, and 452,000 / 1,950 rounds
        // to 232.
        const int arslonn = 380000 + (trinn - 30) * 9000;
        w->add({id, QStringLiteral("Lønnstrinn %1").arg(trinn), qRound(arslonn / 1950.0)});
        c.lonnstrinnAnsatt << id;
    }
    return c.finish(*w, error);
}

bool DemoRegisters::skrivTilgang(DemoContext &c, QString *error)
{
    auto grupper = c.writer(QStringLiteral("d_Gruppe_Tilgang_Grupper"), {"Id", "GruppeNavn", "Deleted"});
    auto regler = c.writer(QStringLiteral("d_Tilgang"), {"Id", "GruppeId", "ModulSkjema", "Avdeling", "Eier", "Vis",
                                                         "Ny", "Slett", "Rediger", "Logg", "Tiltak", "Bakgrunn",
                                                         "Diagnose", "Fraver"});
    // Adds one group and its rules and returns the group's id for the context; a rule's details
    // flag goes into Logg, Tiltak, Bakgrunn, Diagnose and Fraver alike.
    auto gruppe = [&](const QString &navn, std::initializer_list<Regel> rules) {
        const int id = c.ids.next(QStringLiteral("d_Gruppe_Tilgang_Grupper"));
        grupper->add({id, navn, no()});
        for (const Regel &r : rules) {
            const QVariant d = SqlValue::logical(r.detaljer);
            regler->add({c.ids.next(QStringLiteral("d_Tilgang")), id, QString::fromLatin1(r.modul), r.avdeling, r.eier,
                         SqlValue::logical(r.vis), SqlValue::logical(r.ny), SqlValue::logical(r.slett),
                         SqlValue::logical(r.rediger), d, d, d, d, d});
        }
        return id;
    };
    // A counsellor works with the participants of the own department and
    // those he or she is responsible for, and with contacts and tasks.
    c.gruppeVeileder = gruppe(QStringLiteral("Veileder"), {
        {"SDT", -2, -1, true, true, false, true, true},
        {"SDT", -1, -2, true, true, false, true, true},
        {"SKO", -1, -1, true, true, false, true, false},
        {"SKG", -1, -1, true, false, false, false, false},
        {"SOP", -1, -1, true, true, true, true, false},
        {"OTF", -2, -1, true, false, false, true, false},
        {"SRA", -1, -1, true, false, false, false, false},
        {"OED", -1, -1, true, false, false, true, false},
    });
    // Sees everything but the user and access administration, changes nothing.
    c.gruppeLeser = gruppe(QStringLiteral("Leser"), {
        {"SBR", -1, -1, false, false, false, false, false},
        {"STS", -1, -1, false, false, false, false, false},
        {"-1", -1, -1, true, false, false, false, true},
    });
    // Department heads: everything, users read-only, no access administration.
    c.gruppeLeder = gruppe(QStringLiteral("Avdelingsleder"), {
        {"SBR", -1, -1, true, false, false, false, false},
        {"STS", -1, -1, false, false, false, false, false},
        {"-1", -1, -1, true, true, true, true, true},
    });
    return c.finish(*grupper, error) && c.finish(*regler, error);
}

bool DemoRegisters::skrivTurnuser(DemoContext &c, QString *error)
{
    struct Dag
    {
        int ukedag;   // 1 = Monday
        int start;    // minutes after midnight
        int minutter;
    };
    struct Plan
    {
        const char *navn;
        QList<QList<Dag>> uker;
    };
    // Five days from 480 minutes, 08:00, for 450 minutes, ending 15:30; the evening list starts at
    // 840, 14:00, and ends 21:30.
    const QList<Dag> dag375 = {{1, 480, 450}, {2, 480, 450}, {3, 480, 450}, {4, 480, 450}, {5, 480, 450}};
    const QList<Dag> kveld375 = {{1, 840, 450}, {2, 840, 450}, {3, 840, 450}, {4, 840, 450}, {5, 840, 450}};
    // Each inner list is one week; the two-shift plan alternates a week from 07:00 with the
    // evening week.
    const QList<Plan> planer = {
        {"Dagtid 37,5 t", {dag375}},
        {"Dagtid 35 t", {{{1, 480, 420}, {2, 480, 420}, {3, 480, 420}, {4, 480, 420}, {5, 480, 420}}}},
        {"Halv dag 20 t", {{{1, 540, 240}, {2, 540, 240}, {3, 540, 240}, {4, 540, 240}, {5, 540, 240}}}},
        {"Tre dager 22,5 t", {{{1, 480, 450}, {3, 480, 450}, {5, 480, 450}}}},
        {"Toskift 37,5 t", {{{1, 420, 450}, {2, 420, 450}, {3, 420, 450}, {4, 420, 450}, {5, 420, 450}}, kveld375}},
    };
    static const QStringList dagNavn = {QStringLiteral("Mandag"), QStringLiteral("Tirsdag"), QStringLiteral("Onsdag"),
                                        QStringLiteral("Torsdag"), QStringLiteral("Fredag"), QStringLiteral("Lørdag"),
                                        QStringLiteral("Søndag")};
    auto turnus = c.writer(QStringLiteral("d_Turnus"),
                           {"Id", "Navn", "AntUker", "TimPrUke", "BedriftTurnus", "Deleted"});
    auto rader = c.writer(QStringLiteral("d_TurnusRad"),
                          {"Id", "TurnusId", "DagNr", "DagNavn", "StartTid", "SluttTid", "Timer"});
    // A row is written for each of the seven days of each week, so days without work still get a
    // row, with no start or end time.
    for (const Plan &p : planer) {
        DemoTurnus t;
        t.id = c.ids.next(QStringLiteral("d_Turnus"));
        t.navn = QString::fromUtf8(p.navn);
        t.uker = int(p.uker.size());
        qint64 minutter = 0;
        for (int uke = 0; uke < t.uker; ++uke) {
            for (int ukedag = 1; ukedag <= 7; ++ukedag) {
                // Days are numbered through the whole plan: Wednesday of the second week is 7 + 3
                // = 10.
                const int dagNr = uke * 7 + ukedag;
                QVariant start, slutt;
                Decimal4 timer;
                for (const Dag &d : p.uker.at(uke)) {
                    if (d.ukedag != ukedag)
                        continue;
                    start = SqlValue::time(QTime(0, 0).addSecs(d.start * 60));
                    slutt = SqlValue::time(QTime(0, 0).addSecs((d.start + d.minutter) * 60));
                    // Hours in Decimal4's raw scale: 450 minutes give 7.5 hours.
                    timer = Decimal4::fromRaw(qint64(d.minutter) * Decimal4::Scale / 60);
                    minutter += d.minutter;
                }
                rader->add({c.ids.next(QStringLiteral("d_TurnusRad")), t.id, dagNr, dagNavn.at(ukedag - 1), start, slutt,
                            SqlValue::money(timer)});
            }
        }
        // The weekly figure is the average over the plan's weeks: the two-shift plan has 2 × 2,250
        // minutes, 75 hours over two weeks, so 37.5.
        t.timerPrUke = Decimal4::fromRaw(minutter * Decimal4::Scale / 60 / t.uker).toString();
        turnus->add({t.id, t.navn, t.uker, t.timerPrUke, yes(), no()});
        c.turnuser << t;
    }
    return c.finish(*turnus, error) && c.finish(*rader, error);
}

bool DemoRegisters::skrivKontaktgrupper(DemoContext &c, QString *error)
{
    auto w = c.writer(QStringLiteral("d_Grupper"), {"Id", "Tekst", "Merknad", "Deleted"});
    const QList<QPair<QString, QString>> grupper = {
        {QStringLiteral("Samarbeidsbedrifter"), QStringLiteral("Bedrifter med praksisplasser eller ansatte fra tiltak.")},
        {QStringLiteral("NAV-kontorer"), QString()},
        {QStringLiteral("Leger og behandlere"), QString()},
        {QStringLiteral("Julekort"), QStringLiteral("Får julekort fra oss i desember.")},
    };
    for (const auto &g : grupper) {
        const int id = c.ids.next(QStringLiteral("d_Grupper"));
        // An empty remark is written as Null; each group's id is kept by name for later rows.
        w->add({id, g.first, g.second.isEmpty() ? Null : QVariant(g.second), no()});
        c.kontaktgrupper.insert(g.first, id);
    }
    return c.finish(*w, error);
}

// For each department, the first employee in c.ansatte whose avdeling is that department's index
// in c.avdelinger and whose group is the leader group becomes LederId, by deltakerId. A department
// with no such employee keeps its LederId.
bool DemoRegisters::setLedere(DemoContext &c, QString *error)
{
    for (int i = 0; i < c.avdelinger.size(); ++i) {
        for (const DemoAnsatt &a : c.ansatte) {
            if (a.avdeling != i || a.gruppe != c.gruppeLeder)
                continue;
            if (!c.kjor(QStringLiteral("UPDATE d_Avdeling SET LederId = ? WHERE Id = ?"),
                        {a.deltakerId, c.avdelinger.at(i).id}, error))
                return false;
            break;
        }
    }
    return true;
}

// An evaluation as an older version made them: two categories of questions
// answered on a scale or in words.
bool DemoRegisters::skrivEvaluering(DemoContext &c, QString *error)
{
    auto typer = c.writer(QStringLiteral("d_Eval_Verdi_Type"), {"Id", "Navn"});
    const int skala = c.ids.next(QStringLiteral("d_Eval_Verdi_Type"));
    typer->add({skala, QStringLiteral("Skala 1-6")});
    const int tekst = skala + 1;
    typer->add({tekst, QStringLiteral("Fritekst")});

    auto felt = c.writer(QStringLiteral("d_Eval_Felt"), {"Id", "Navn", "Aktiv"});
    const int evaluering = c.ids.next(QStringLiteral("d_Eval_Felt"));
    felt->add({evaluering, QStringLiteral("Kartlegging ved oppstart"), yes()});

    struct Kategori
    {
        QString navn;
        QList<QPair<QString, int>> sporsmal;
    };
    // Each question carries the id of its value type, so the scale questions and the free-text
    // questions point at different d_Eval_Verdi_Type rows.
    const QList<Kategori> kategorier = {
        {QStringLiteral("Arbeidsevne"),
         {{QStringLiteral("Møter presis og holder avtaler"), skala},
          {QStringLiteral("Tar imot og følger beskjeder"), skala},
          {QStringLiteral("Arbeidstempo og utholdenhet"), skala}}},
        {QStringLiteral("Mål og ønsker"),
         {{QStringLiteral("Hvilket arbeid ønsker deltakeren seg?"), tekst},
          {QStringLiteral("Hva trenger deltakeren for å nå målet?"), tekst}}},
    };
    auto kat = c.writer(QStringLiteral("d_Eval_Kategori"), {"Id", "Eval_FeltId", "Navn", "Sortering", "Aktiv"});
    auto spm = c.writer(QStringLiteral("d_Eval_Sporsmal"),
                        {"Id", "Eval_KategoriId", "Sporsmal", "Sortering", "Eval_Verdi_TypeId", "Vekting", "Aktiv"});
    // Both ids advance with the loops, one step per category or question written; Sortering is the
    // 1-based place within the parent, as text.
    int kategoriId = c.ids.next(QStringLiteral("d_Eval_Kategori"));
    int sporsmalId = c.ids.next(QStringLiteral("d_Eval_Sporsmal"));
    for (int k = 0; k < kategorier.size(); ++k, ++kategoriId) {
        kat->add({kategoriId, evaluering, kategorier.at(k).navn, QString::number(k + 1), yes()});
        for (int s = 0; s < kategorier.at(k).sporsmal.size(); ++s, ++sporsmalId) {
            const auto &[sporsmal, type] = kategorier.at(k).sporsmal.at(s);
            spm->add({sporsmalId, kategoriId, sporsmal, QString::number(s + 1), type, 1, yes()});
        }
    }
    // Types and the field are sent before the categories that point at the field and the questions
    // that point at categories and types.
    return c.finish(*typer, error) && c.finish(*felt, error) && c.finish(*kat, error) && c.finish(*spm, error);
}
