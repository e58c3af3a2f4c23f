/*
 * Tests the lookup queries that OppslagSporring builds for each OppslagModus on every database
 * engine, the parsing of search text as a date, the template choices of TekstmalSortering and the
 * agreement list of TiltaksordningListe. The data-driven cases fill a database through
 * KontaktRader and build SQL with OppslagSporring::lag from a mode, a search text, the visibility
 * OppslagSynlighet::les reads for that mode, and an optional extra condition. They run it with its
 * bound values and check the Navn column against names that must and must not appear. Every test
 * that touches the database starts with TILTAK_TEST_DATABASE and inserts its own rows.
 */
#include "contacts/fixtur/kontaktrader.h"

#include "support/testdatabase.h"

#include "contacts/oppslagsporring.h"
#include "contacts/tekstmalsortering.h"
#include "contacts/tiltaksordningliste.h"

#include "access/tilgangsregler.h"
#include "foundation/sqlparametre.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// Lets OppslagModus live in a QVariant, which QTest::addColumn<OppslagModus> and QFETCH need for
// the mode column.
Q_DECLARE_METATYPE(OppslagModus)

namespace {

// Scheme id given to the agreements that the staff cases expect to count; synlighet gives its
// participants the same scheme so they also pass the Personal mode.
constexpr int Personal = 10;

// A rule on every module for every department and owner.
TilgangsRegler alleSynlige()
{
    TTilgang alt;
    alt.Modul = TilgangsRegler::alleModuler();
    alt.Vis = true;
    return TilgangsRegler({alt}, -1, 1);
}

// Persons, organisations, participants, staff with and without an account,
// departments and merge fields that tell the modes apart. The database's
// own administrator is staff with an account.
bool fyll(KontaktRader &r)
{
    // Each seeded contact below is named in some case's med or uten list, so changing one of them
    // changes which cases can tell the modes apart.
    KontaktRader::Kontakt kari;
    kari.fornavn = QStringLiteral("Kari");
    kari.etternavn = QStringLiteral("Hansen");
    kari.fodt = QDate(1980, 2, 1);
    kari.personNr = QStringLiteral("41028000039");
    // Status "Passiv" must keep Guri out of the person lookup, as utenforPerson says.
    KontaktRader::Kontakt passiv;
    passiv.fornavn = QStringLiteral("Guri");
    passiv.etternavn = QStringLiteral("Passivsen");
    passiv.status = QStringLiteral("Passiv");
    KontaktRader::Kontakt slettet;
    slettet.fornavn = QStringLiteral("Sofie");
    slettet.etternavn = QStringLiteral("Sletteby");
    slettet.slettet = true;
    // Null Person and null Status: both the person and the organisation cases expect "Ukjent Type"
    // to be listed, so an unknown kind counts as either.
    KontaktRader::Kontakt utenType;
    utenType.etternavn = QStringLiteral("Ukjent Type");
    utenType.person = QVariant();
    utenType.status = QString();
    // An organisation that is passive: listed in no Firma result, while the active "Øvre Bygg AS"
    // is.
    KontaktRader::Kontakt passivtFirma;
    passivtFirma.etternavn = QStringLiteral("Nordlys AS");
    passivtFirma.person = false;
    passivtFirma.status = QStringLiteral("Passiv");

    // These five are created before the chain below, whatever it yields; a zero id is then treated
    // as a failure in ok.
    const int ola = r.person(QStringLiteral("Ola"), QStringLiteral("Nordmann"));
    const int stina = r.person(QStringLiteral("Stina"), QStringLiteral("Stab"));
    const int sperre = r.person(QStringLiteral("Sverre"), QStringLiteral("Stabsen"));
    const int anne = r.person(QStringLiteral("Anne"), QStringLiteral("Avtaleløs"));
    const int didrik = r.person(QStringLiteral("Didrik"), QStringLiteral("Utenavtale"));
    // && stops at the first failed insert, so the later rows are skipped and the QVERIFY2 in modus
    // reports r.sisteFeil().
    bool ok = r.kontakt(kari) && r.person(QStringLiteral("Per"), QStringLiteral("Berg-Olsen")) && r.kontakt(passiv)
              && r.kontakt(slettet) && r.kontakt(utenType) && r.kontakt(passivtFirma)
              && r.firma(QStringLiteral("Øvre Bygg AS"), QStringLiteral("987654321")) && ola && stina && sperre && anne
              && didrik;
    // Anne's participant id is not kept because she gets no agreement; she is listed as a
    // participant but is never staff.
    const int dOla = r.deltaker(ola);
    const int dStina = r.deltaker(stina);
    const int dSperre = r.deltaker(sperre);
    const int dDidrik = r.deltaker(didrik);
    // Stina and Sverre get live agreements in the Personal scheme from 2020, which makes them
    // staff. Didrik's agreement takes a true fifth argument, the same flag tiltaksordninger leaves
    // out of its list, so he is not staff. Ola's agreement is in scheme 2. Of the two accounts
    // only Sverre's is flagged, and the PersonalMedBruker case leaves him out. The department
    // "Nordslettet" is flagged too and is left out of department lookups.
    ok = ok && dOla && dStina && dSperre && r.deltaker(anne) && dDidrik
         // A participant row without a person: a NOT IN over it would hide everybody.
         && r.deltaker(QVariant())
         && r.avtale(dStina, Personal, QDate(2020, 1, 1)) && r.avtale(dSperre, Personal, QDate(2020, 1, 1))
         && r.avtale(dDidrik, Personal, QDate(2020, 1, 1), {}, true) && r.avtale(dOla, 2, QDate(2024, 1, 1))
         && r.bruker(QStringLiteral("stina"), dStina, false) && r.bruker(QStringLiteral("sverre"), dSperre, true)
         && r.avdeling(QStringLiteral("Avdeling Nord")) && r.avdeling(QStringLiteral("Sørlandet"))
         && r.avdeling(QStringLiteral("Nordslettet"), true);
    return ok;
}

// Two merge fields, of which only the first contains "fornavn", so the Flettefelt search case can
// tell a match from the whole table; stops at the first failed insert.
bool leggTilFelt(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("INSERT INTO s_FletteFelt (FletteNavn) VALUES ('DeltakerFornavn')"))
           && q.exec(QStringLiteral("INSERT INTO s_FletteFelt (FletteNavn) VALUES ('AvtaleDatoFra')"));
}

// Runs a built lookup with its bound values through SqlParametre and collects the Navn column of
// each row in result order. On failure it writes the driver's error text and the SQL to *feil,
// which must not be null, and returns an empty list. On success *feil is left as it was, so
// callers pass an empty string and test it afterwards.
QStringList navn(const QSqlDatabase &db, const OppslagSql &sql, QString *feil)
{
    QSqlQuery q(db);
    QStringList ut;
    if (!SqlParametre(sql.verdier).kjor(q, sql.sql)) {
        *feil = q.lastError().text() + QStringLiteral(": ") + sql.sql;
        return ut;
    }
    while (q.next())
        ut << q.value(QStringLiteral("Navn")).toString();
    return ut;
}

}

// Each slot pair runs once per row of its _data function; the database slots get one row per
// engine from TestDatabase.
class TestOppslagSporring : public QObject
{
    Q_OBJECT

private slots:
    // Each mode lists what it promises and never what it must leave out.
    void modus_data()
    {
        // Adds the engine column first, so each row below streams its DbEngine before the mode.
        TestDatabase::addEngineColumn();
        QTest::addColumn<OppslagModus>("modus");
        QTest::addColumn<QString>("sok");
        QTest::addColumn<bool>("nyDeltaker");
        QTest::addColumn<QStringList>("med");
        QTest::addColumn<QStringList>("uten");
        // Names that the person lookup must never list: a passive and a deleted person and both
        // organisations.
        const QStringList utenforPerson {"Passivsen, Guri", "Sletteby, Sofie", "Øvre Bygg AS", "Nordlys AS"};
        struct Tilfelle
        {
            const char *navn;
            OppslagModus modus;
            const char *sok;
            bool nyDeltaker;
            QStringList med;
            QStringList uten;
        };
        // "Ukjent Type" is expected in both the person and the organisation cases. The
        // new-participant case also expects "Administrator", the database's own staff user, to be
        // hidden by ikkeDeltaker(). The "41028000381" and "o'%" cases have an empty med list, so
        // modus demands an empty result. The "o'%" case checks that the apostrophe and the percent
        // sign in a search are taken as plain text.
        const QList<Tilfelle> tilfeller {
            {"person: active persons and empty kinds", OppslagModus::Person, "", false,
             {"Hansen, Kari", "Berg-Olsen, Per", "Ukjent Type", "Nordmann, Ola"}, utenforPerson},
            {"person for a new participant: nobody who is one", OppslagModus::Person, "", true,
             {"Hansen, Kari", "Berg-Olsen, Per"},
             {"Nordmann, Ola", "Avtaleløs, Anne", "Stab, Stina", "Stabsen, Sverre", "Administrator", "Utenavtale, Didrik"}},
            {"person: text inside the last name", OppslagModus::Person, "OLSEN", false, {"Berg-Olsen, Per"},
             {"Hansen, Kari", "Nordmann, Ola"}},
            {"person: across the comma", OppslagModus::Person, "sen, ka", false, {"Hansen, Kari"}, {"Berg-Olsen, Per"}},
            {"person: birth date", OppslagModus::Person, "01.02.1980", false, {"Hansen, Kari"}, {"Berg-Olsen, Per"}},
            {"person: whole D-number", OppslagModus::Person, "41028000039", false, {"Hansen, Kari"}, {"Berg-Olsen, Per"}},
            {"person: a number that is not hers", OppslagModus::Person, "41028000381", false, {}, {"Hansen, Kari"}},
            {"person: apostrophe and percent are text", OppslagModus::Person, "o'%", false, {}, {"Hansen, Kari"}},
            {"organisation: active organisations and empty kinds", OppslagModus::Firma, "", false,
             {"Øvre Bygg AS", "Ukjent Type"}, {"Nordlys AS", "Hansen, Kari", "Hansen"}},
            {"organisation: name in any case", OppslagModus::Firma, "øVRE", false, {"Øvre Bygg AS"}, {"Ukjent Type"}},
            {"organisation: organisation number", OppslagModus::Firma, "6543", false, {"Øvre Bygg AS"}, {"Ukjent Type"}},
            {"participants: active ones", OppslagModus::Deltaker, "", false,
             {"Nordmann, Ola", "Stab, Stina", "Stabsen, Sverre", "Avtaleløs, Anne", "Administrator"},
             {"Hansen, Kari"}},
            {"staff: a live agreement in the staff scheme", OppslagModus::Personal, "", false,
             {"Stab, Stina", "Stabsen, Sverre", "Administrator"},
             {"Nordmann, Ola", "Avtaleløs, Anne", "Utenavtale, Didrik"}},
            {"staff with an account: blocked accounts left out", OppslagModus::PersonalMedBruker, "", false,
             {"Stab, Stina", "Administrator"}, {"Stabsen, Sverre", "Nordmann, Ola"}},
            {"participants: a number nobody has", OppslagModus::Deltaker, "41028000381", false, {}, {"Nordmann, Ola"}},
            {"staff: search", OppslagModus::Personal, "stab", false, {"Stab, Stina", "Stabsen, Sverre"},
             {"Administrator"}},
            {"departments: search", OppslagModus::Avdeling, "nord", false, {"Avdeling Nord"},
             {"Sørlandet", "Nordslettet"}},
            {"departments: ø finds Ø", OppslagModus::Avdeling, "SØR", false, {"Sørlandet"}, {"Avdeling Nord"}},
            {"departments: all but deleted", OppslagModus::Avdeling, "", false, {"Avdeling Nord", "Sørlandet"},
             {"Nordslettet"}},
            {"merge fields: search", OppslagModus::Flettefelt, "fornavn", false, {"DeltakerFornavn"}, {"AvtaleDatoFra"}},
        };
        // One row per engine per case; rowName joins the case name and the engine so the row names
        // stay unique.
        for (DbEngine e : TestDatabase::engines()) {
            for (const Tilfelle &t : tilfeller)
                QTest::newRow(TestDatabase::rowName(QString::fromUtf8(t.navn), e))
                    << e << t.modus << QString::fromUtf8(t.sok) << t.nyDeltaker << t.med << t.uten;
        }
    }
    void modus()
    {
        QFETCH(OppslagModus, modus);
        QFETCH(QString, sok);
        QFETCH(bool, nyDeltaker);
        QFETCH(QStringList, med);
        QFETCH(QStringList, uten);
        TILTAK_TEST_DATABASE(t);
        KontaktRader r(t.db());
        QVERIFY2(fyll(r), qPrintable(r.sisteFeil()));
        QVERIFY(leggTilFelt(t.db()));

        // The visibility is read for the same mode as the SQL it filters. With nyDeltaker the
        // ikkeDeltaker() condition is added, which must drop everyone who is already a
        // participant; otherwise a null QString is passed.
        const OppslagSql sql = OppslagSporring::lag(modus, sok, OppslagSynlighet::les(t.db(), alleSynlige(), modus),
                                                    nyDeltaker ? OppslagSporring::ikkeDeltaker() : QString());
        // The raw search text must be one of the bound values rather than being spliced into the
        // SQL text; an empty search is not checked.
        if (!sok.isEmpty())
            QVERIFY2(sql.verdier.values().contains(QVariant(sok)), "the search text is bound");
        QString feil;
        const QStringList funnet = navn(t.db(), sql, &feil);
        QVERIFY2(feil.isEmpty(), qPrintable(feil));
        for (const QString &n : med)
            QVERIFY2(funnet.contains(n), qPrintable(n + " missing from " + funnet.join(" | ")));
        for (const QString &n : uten)
            QVERIFY2(!funnet.contains(n), qPrintable(n + " listed in " + funnet.join(" | ")));
        // An empty med means no row at all may come back, which is stricter than the uten list
        // alone.
        if (med.isEmpty())
            QVERIFY2(funnet.isEmpty(), qPrintable(funnet.join(" | ")));
    }

    // A user limited to one department and to own contacts finds in the
    // lookups only what the contact and participant lists show: another
    // department's participant and another owner's contact are not found.
    void synlighet_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<OppslagModus>("modus");
        QTest::addColumn<QString>("med");
        QTest::addColumn<QString>("uten");
        struct Tilfelle
        {
            const char *navn;
            OppslagModus modus;
            const char *med;
            const char *uten;
        };
        // Every participant row here has an agreement in the Personal scheme and is owned by egen,
        // so in the deltaker and personal cases only the department tells Ida from Ulf.
        const QList<Tilfelle> tilfeller {
            {"person", OppslagModus::Person, "Egen, Eva", "Annen, Alf"},
            {"firma", OppslagModus::Firma, "Eget AS", "Annet AS"},
            {"deltaker", OppslagModus::Deltaker, "Innenfor, Ida", "Utenfor, Ulf"},
            {"personal", OppslagModus::Personal, "Innenfor, Ida", "Utenfor, Ulf"},
        };
        for (DbEngine e : TestDatabase::engines()) {
            for (const Tilfelle &t : tilfeller)
                QTest::newRow(TestDatabase::rowName(QString::fromUtf8(t.navn), e))
                    << e << t.modus << QString::fromUtf8(t.med) << QString::fromUtf8(t.uten);
        }
    }
    void synlighet()
    {
        QFETCH(OppslagModus, modus);
        QFETCH(QString, med);
        QFETCH(QString, uten);
        TILTAK_TEST_DATABASE(t);
        KontaktRader r(t.db());
        // egen and annen are person ids used as contact owners; egen is also passed to
        // TilgangsRegler below, and avdeling as its department.
        const int egen = r.person(QStringLiteral("Siri"), QStringLiteral("Saks"));
        const int annen = r.person(QStringLiteral("Odd"), QStringLiteral("Other"));
        const int avdeling = r.avdeling(QStringLiteral("Egen avdeling"));
        const int annenAvdeling = r.avdeling(QStringLiteral("Annen avdeling"));
        // Returns r.kontakt's id, which the checks below read as success and which deltaker uses
        // as the participant's contact.
        const auto kontakt = [&](const char *fornavn, const char *etternavn, bool person, int eier) {
            KontaktRader::Kontakt k;
            k.fornavn = QString::fromUtf8(fornavn);
            k.etternavn = QString::fromUtf8(etternavn);
            k.person = person;
            k.eierId = eier;
            return r.kontakt(k);
        };
        // Makes a participant owned by egen with an agreement in the Personal scheme. It then
        // moves the agreement to the given department with a direct UPDATE, because avtale takes
        // no department. q.exec() runs only when both ids are nonzero.
        const auto deltaker = [&](const char *fornavn, const char *etternavn, int avd) {
            const int d = r.deltaker(kontakt(fornavn, etternavn, true, egen));
            const int a = r.avtale(d, Personal, QDate(2020, 1, 1));
            QSqlQuery q(t.db());
            q.prepare(QStringLiteral("UPDATE d_Avtale SET AvdelingId = :avd WHERE Id = :id"));
            q.bindValue(QStringLiteral(":avd"), avd);
            q.bindValue(QStringLiteral(":id"), a);
            return d && a && q.exec();
        };
        QVERIFY2(egen && annen && avdeling && annenAvdeling && kontakt("Eva", "Egen", true, egen)
                     && kontakt("Alf", "Annen", true, annen) && kontakt("", "Eget AS", false, egen)
                     && kontakt("", "Annet AS", false, annen) && deltaker("Ida", "Innenfor", avdeling)
                     && deltaker("Ulf", "Utenfor", annenAvdeling),
                 qPrintable(r.sisteFeil()));

        // The user's own department, any responsible; the user's own contacts.
        TTilgang deltakere;
        deltakere.Modul = QStringLiteral("VDT");
        // The department and owner values of -2 take effect against the department and owner ids
        // given to TilgangsRegler on the next line.
        deltakere.Avdeling = -2;
        deltakere.Vis = true;
        TTilgang kontakter;
        kontakter.Modul = QStringLiteral("VKO");
        kontakter.Eier = -2;
        kontakter.Vis = true;
        const TilgangsRegler regler({deltakere, kontakter}, avdeling, egen);

        // An empty search, so only the visibility rules decide what is listed.
        const OppslagSql sql = OppslagSporring::lag(modus, QString(), OppslagSynlighet::les(t.db(), regler, modus));
        QString feil;
        const QStringList funnet = navn(t.db(), sql, &feil);
        QVERIFY2(feil.isEmpty(), qPrintable(feil));
        QVERIFY2(funnet.contains(med), qPrintable(funnet.join(" | ")));
        QVERIFY2(!funnet.contains(uten), qPrintable(funnet.join(" | ")));
        // Searched for by name, it is still not found.
        const QString sok = uten.section(QLatin1Char(','), 0, 0);
        QVERIFY(navn(t.db(), OppslagSporring::lag(modus, sok, OppslagSynlighet::les(t.db(), regler, modus)), &feil)
                    .isEmpty());
    }

    void somDato_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QDate>("dato");
        QTest::newRow("dd.MM.yyyy") << "01.02.1980" << QDate(1980, 2, 1);
        QTest::newRow("d.M.yyyy") << "1.2.1980" << QDate(1980, 2, 1);
        QTest::newRow("ddMMyyyy") << "01021980" << QDate(1980, 2, 1);
        // With the reference date 2025-06-01, "80" becomes 1980 and "20" becomes 2020; the century
        // is chosen against that date, not today.
        QTest::newRow("ddMMyy last century") << "010280" << QDate(1980, 2, 1);
        QTest::newRow("ddMMyy this century") << "010220" << QDate(2020, 2, 1);
        QTest::newRow("no such day") << "31.02.1980" << QDate();
        QTest::newRow("a name") << "Hansen" << QDate();
        // Nine digits are no date form, so the org-number search never turns into a date.
        QTest::newRow("an org number") << "987654321" << QDate();
    }
    void somDato()
    {
        QFETCH(QString, tekst);
        QFETCH(QDate, dato);
        // A fixed reference date keeps the two-digit-year rows stable whenever the test runs.
        QCOMPARE(OppslagSporring::somDato(tekst, QDate(2025, 6, 1)), dato);
    }

    // A participant without agreements chooses among every scheme, as
    // "<Kode>", and starts on "< Alle >".
    void tekstmalerUtenAvtaler_data() { TestDatabase::addEngineRows(); }
    void tekstmalerUtenAvtaler()
    {
        TILTAK_TEST_DATABASE(t);
        KontaktRader r(t.db());
        const int deltaker = r.deltaker(r.person(QStringLiteral("Ny"), QStringLiteral("Deltaker")));
        QVERIFY2(deltaker, qPrintable(r.sisteFeil()));
        // The non-deleted scheme codes in the order the choices must follow: by Kode, ties by Id.
        const QList<QVariant> koder =
            r.kolonne(QStringLiteral("SELECT Kode FROM d_Ordning WHERE Deleted IS NULL OR Deleted = FALSE ORDER BY Kode, Id"));
        // Needs several schemes so the loop below compares more than one scheme entry.
        QVERIFY(koder.size() > 5);

        const auto s = TekstmalSortering::les(t.db(), deltaker, QDate(2025, 1, 1));
        QVERIFY(s);
        // Two fixed entries come before one entry per scheme.
        QCOMPARE(s->valg().size(), koder.size() + 2);
        QCOMPARE(s->valg()[0].tekst, QStringLiteral("< Alle >"));
        QCOMPARE(s->valg()[1].tekst, QStringLiteral("< Felles >"));
        for (qsizetype i = 0; i < koder.size(); ++i) {
            // The code is trimmed and wrapped in angle brackets, e.g. "AMO" becomes "<AMO>", and
            // each such entry has the Ordning type.
            QCOMPARE(s->valg()[i + 2].tekst, '<' + koder[i].toString().trimmed() + '>');
            QCOMPARE(s->valg()[i + 2].type, TekstmalSortering::Valg::Type::Ordning);
        }
        QCOMPARE(s->startValg(), 0);
    }

    // With agreements: newest first, the active one that started earliest
    // chosen, and each entry lists its scheme's active templates.
    void tekstmalerForAvtaler_data() { TestDatabase::addEngineRows(); }
    void tekstmalerForAvtaler()
    {
        TILTAK_TEST_DATABASE(t);
        KontaktRader r(t.db());
        const int d = r.deltaker(r.person(QStringLiteral("Ola"), QStringLiteral("Nordmann")));
        // Scheme 1 is JK, 2 AMO, 3 AMBK; AMBK's code holds no "-", but the
        // entry's kind never depends on its text.
        QVERIFY(r.avtale(d, 2, QDate(2020, 1, 1), QDate(2020, 12, 31)));
        QVERIFY(r.avtale(d, 3, QDate(2023, 6, 1), QDate(2030, 1, 1)));
        QVERIFY(r.avtale(d, 1, QDate(2024, 1, 1)));
        QVERIFY(r.avtale(d, 4, QDate(2024, 5, 1), {}, true));
        // A template tied to scheme -1 belongs to "< Felles >"; "Gammel AMBK" gets false and must
        // be left out everywhere.
        QVERIFY(r.mal(QStringLiteral("Felles brev"), -1) && r.mal(QStringLiteral("AMBK-brev"), 3)
                && r.mal(QStringLiteral("JK-brev"), 1) && r.mal(QStringLiteral("Gammel AMBK"), 3, false));

        const auto s = TekstmalSortering::les(t.db(), d, QDate(2025, 1, 1));
        QVERIFY(s);
        QStringList tekster;
        for (const auto &v : s->valg())
            tekster << v.tekst;
        // Newest start first: JK 2024, AMBK 2023, AMO 2020. An open end shows as nothing after the
        // dash.
        QCOMPARE(tekster, (QStringList {"< Alle >", "< Felles >", "JK: 01.01.2024 - ", "AMBK: 01.06.2023 - 01.01.2030",
                                        "AMO: 01.01.2020 - 31.12.2020"}));
        // Of the two active agreements AMBK started earlier, so its entry, index 3, is the start.
        QCOMPARE(s->startValg(), 3);

        // Returns the query error as a one-item list, so a failing query shows in the QCOMPARE
        // output instead of as an empty list.
        const auto maler = [&](int valg) {
            QString feil;
            QStringList n = navn(t.db(), TekstmalSortering::maler(s->valg()[valg]), &feil);
            return feil.isEmpty() ? n : QStringList {feil};
        };
        // AMBK's entry gives only its active template. "< Alle >" gives the three active ones:
        // Felles brev, AMBK-brev and JK-brev.
        QCOMPARE(maler(3), QStringList {"AMBK-brev"});
        QCOMPARE(maler(1), QStringList {"Felles brev"});
        QCOMPARE(maler(0).size(), 3);
        QVERIFY(!maler(0).contains("Gammel AMBK"));
    }

    // The agreement picker: the active agreement first and starred, then
    // the newest; deleted agreements left out.
    void tiltaksordninger_data() { TestDatabase::addEngineRows(); }
    void tiltaksordninger()
    {
        TILTAK_TEST_DATABASE(t);
        KontaktRader r(t.db());
        const int d = r.deltaker(r.person(QStringLiteral("Ola"), QStringLiteral("Nordmann")));
        const int amo = r.avtale(d, 2, QDate(2020, 1, 1), QDate(2020, 12, 31));
        const int ambk = r.avtale(d, 3, QDate(2023, 6, 1), QDate(2030, 1, 1));
        const int jk = r.avtale(d, 1, QDate(2024, 1, 1));
        // The flagged fourth agreement is the one expected to be missing: four made, three listed.
        QVERIFY(amo && ambk && jk && r.avtale(d, 4, QDate(2024, 5, 1), {}, true));

        const auto rader = TiltaksordningListe::les(t.db(), d, QDate(2025, 1, 1));
        QVERIFY(rader);
        QCOMPARE(rader->size(), 3);
        QCOMPARE(rader->at(0).avtaleId, jk);
        // The text uses the scheme's name, "<ikke satt>" for an open end, and a trailing star on
        // the aktiv row.
        QCOMPARE(rader->at(0).tekst, QStringLiteral("Jobbklubb (fra 01.01.2024 til <ikke satt>)*"));
        QVERIFY(rader->at(0).aktiv);
        QCOMPARE(rader->at(1).avtaleId, ambk);
        QCOMPARE(rader->at(1).tekst, QStringLiteral("Kvalifisering i AMB (fra 01.06.2023 til 01.01.2030)"));
        QCOMPARE(rader->at(2).avtaleId, amo);

        // d + 100 belongs to no participant: a valid but empty list, not a failed read.
        const auto ingen = TiltaksordningListe::les(t.db(), d + 100, QDate(2025, 1, 1));
        QVERIFY(ingen && ingen->isEmpty());
    }
};

QTEST_MAIN(TestOppslagSporring)
#include "tst_oppslagsporring.moc"
