// What "Skriv ut" decides before any window: the guards and their messages,
// the header by the entry's log type (or the page without header), the data
// the header is filled from, and the orientation of each print.
#include "testdokument.h"

#include "documents/dokumentformat.h"
#include "documents/utskriftsplan.h"
#include "foundation/sqlvalue.h"
#include "support/sqlskript.h"
#include "support/testdatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTextCursor>
#include <QtTest>

namespace {

const QByteArray UkjentBlob("{\\rtf1\\ansi ukjent\x00\x01\x02", 21);

// Builds a Dokument through Testdokument::skriv and returns it in the stored form that
// d_Logg.Notat and the template Innhold columns hold. The header is written only when topptekst is
// non-empty, and liggende sets the page orientation that retningPerUtskrift later expects to find
// on the print plan.
QByteArray dokument(const QString &tekst, const QString &topptekst = {}, bool liggende = false)
{
    Dokument d;
    Testdokument::skriv(d.tekst(), tekst);
    if (!topptekst.isEmpty())
        Testdokument::skriv(d.topptekst(), topptekst);
    d.sideoppsett().liggende = liggende;
    return Dokumentformat::lagre(d);
}

// Kari (participant 20) at Vekra Test AS. The letterhead 10 belongs to log
// types 3 (Brev) and 6 (Skjema); log type 10 (Notat) has none. Entries: 100
// a letter, 101 a note, 102 private of user 2, 103 private of user 1, 104 a
// landscape letter, 105 a note the program cannot read, 106 deleted. Text
// template 200 and document template 10.
QString lagJournal(const QSqlDatabase &db)
{
    // SqlSkript collects errors instead of stopping. lagJournal returns kjor.feil(), so every test
    // asserts an empty string before it builds a plan.
    SqlSkript kjor(db);
    const QVariant ja = SqlValue::logical(true);
    const QVariant nei = SqlValue::logical(false);
    kjor("UPDATE d_Bedrift SET Navn = 'Vekra Test AS' WHERE Id = 1");
    kjor("INSERT INTO d_Kontakt (Id, Person, Fornavn, Etternavn) VALUES (10, ?, 'Kari', 'Nordmann')", {ja});
    kjor("INSERT INTO d_Deltaker (Id, KontaktId) VALUES (20, 10)");
    // Document template 10 holds the letter, with placeholders in the body and the company field
    // in the header. The topptekst rows expect these fields filled from the entry, with {Innhold}
    // replaced by the entry's own text.
    kjor("INSERT INTO d_MalDokument (Id, Navn, FletteDataId, Innhold) VALUES (10, 'Brevmal', 5, ?)",
         {dokument("Til {Navn} {Dato}\n{Innhold}\nHilsen {BRUKER}", "Brevhode {Bedrift}")});
    // Only log types 3 and 6 point at template 10, so the type 10 entries (101 and 105) have no
    // letterhead and print on the plain page.
    kjor("UPDATE s_LoggType SET DokumentMalId = 10 WHERE Id IN (3, 6)");
    // Inserts one entry for participant 20 and contact 10. The privat and slettet flags are
    // written through SqlValue::logical, like every other logical in this setup.
    const auto logg = [&](int id, int type, bool privat, int bruker, const QString &tittel, const QVariant &notat,
                          bool slettet = false) {
        kjor("INSERT INTO d_Logg (Id, DeltakerId, KontaktId, TypeId, Privat, BrukerId, Tittel, Notat, Deleted) "
             "VALUES (?, 20, 10, ?, ?, ?, ?, ?, ?)",
             {id, type, privat ? ja : nei, bruker, tittel, notat, slettet ? ja : nei});
    };
    logg(100, 3, false, 2, "Brev om oppstart", dokument("Velkommen til oppstart."));
    logg(101, 10, false, 2, "Notat", dokument("Notat uten brevhode."));
    // Entry 102 is private to user 2, while foresporsel defaults to user 1; vakter therefore
    // expects the refusal for private entries on it.
    logg(102, 3, true, 2, "Sperret", dokument("Hemmelig innhold."));
    logg(103, 3, true, 1, "Eget sperret", dokument("Mitt eget innhold."));
    // The only entry stored landscape. retningPerUtskrift alternates it with portrait entries.
    logg(104, 3, false, 1, "Liggende", dokument("Bred tabell.", {}, true));
    // Raw bytes that did not come from dokument(); ukjentBlob expects the print to be refused and
    // the bytes to be unchanged.
    logg(105, 10, false, 1, "Ukjent", UkjentBlob);
    // Deleted entry: vakter expects the same message for it as for no rows at all.
    logg(106, 3, false, 1, "Slettet", dokument("Slettet innhold."), true);
    // Text template 200 has two fields that the topptekst rows expect to stay as content inside
    // the letterhead.
    kjor("INSERT INTO d_MalInnhold (Id, Navn, FletteDataId, Innhold) VALUES (200, 'Oppfølgingsskjema', 1, ?)",
         {dokument("Skjema for {Navn}: {FRITEKST}")});
    return kjor.feil();
}

// The user name and the date of the request are fixed, so the filled fields compare with constant
// expected text. The defaults ask with header as user 1.
Utskriftsforesporsel foresporsel(const QString &skjema, qint64 id, bool medTopptekst = true, int bruker = 1)
{
    Utskriftsforesporsel f;
    f.skjemaNavn = skjema;
    f.radId = id;
    f.medTopptekst = medTopptekst;
    f.brukerId = bruker;
    f.brukerNavn = QStringLiteral("Vera Veileder");
    f.idag = QDate(2026, 12, 15);
    return f;
}

} // namespace

class TstUtskriftsplan : public QObject
{
    Q_OBJECT

private slots:
    void vakter_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("skjema");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("medTopptekst");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("tittel");
        // The four stop messages the guards must give word for word. Each row pairs one of them
        // with its title.
        const QString sperret = "Du har ikke tilgang til å skrive ut sperrede loggføringer!";
        const QString ingen = "Ingen aktive loggføringer for utskrift!";
        const QString ingenMal = "Finner ikke igjen mal! Ta kontakt med VEKRA.";
        const QString annet = "Ingen aktive utskriftsmuligheter tilgjengelig";
        for (DbEngine e : TestDatabase::engines()) {
            // Starts a row for one engine and returns the QTestData, so the row's remaining
            // columns can be streamed after it.
            const auto rad = [&](const char *navn) -> QTestData & { return QTest::newRow(TestDatabase::rowName(navn, e)) << e; };
            rad("andres sperrede, med topptekst") << "skjDeltaker" << 102 << true << sperret << "Sperret loggføring";
            rad("andres sperrede, uten topptekst") << "skjDeltaker" << 102 << false << sperret << "Sperret loggføring";
            rad("andres sperrede fra editoren") << "skjEditor" << 102 << true << sperret << "Sperret loggføring";
            // Id 0 means nothing is selected: journal forms stop with "no active entries", and the
            // text template form stops with the template message.
            rad("ingen rader") << "skjDeltaker" << 0 << true << ingen << "Skriv ut";
            rad("ingen rader i oppgaven") << "skjOppgave" << 0 << false << ingen << "Skriv ut";
            rad("slettet loggføring") << "skjEditor" << 106 << true << ingen << "Skriv ut";
            rad("tekstmal mangler") << "skjTekstmal" << 0 << true << ingenMal << "Feil ved utskrift av mal";
            rad("dokumentmal finnes ikke") << "skjDokumentmal" << 999 << false << ingenMal << "Feil ved utskrift av mal";
            // Report and contact forms stop with the generic message even when given an existing
            // entry id.
            rad("rapport uten lastet rapport") << "skjRapport" << 100 << true << annet << "Skriv ut";
            rad("kontaktskjermen") << "skjKontakt" << 100 << true << annet << "Skriv ut";
        }
    }
    void vakter()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(QString, skjema);
        QFETCH(int, id);
        QFETCH(bool, medTopptekst);
        QFETCH(QString, tekst);
        QFETCH(QString, tittel);
        const QString feil = lagJournal(t.db());
        QVERIFY2(feil.isEmpty(), qPrintable(feil));

        // Every row must stop before any window. kanVises() is false and stopp carries the
        // message, the title and a knapper value of 0.
        const Utskriftsplan plan = Utskriftsplan::lag(t.db(), foresporsel(skjema, id, medTopptekst));
        QVERIFY(!plan.kanVises());
        QCOMPARE(plan.stopp->tekst, tekst);
        QCOMPARE(plan.stopp->tittel, tittel);
        QCOMPARE(plan.stopp->knapper, 0);
    }

    // The owner prints a private entry like any other; a public entry of
    // another user prints too.
    void eierSkriverUtSperret_data() { TestDatabase::addEngineRows(); }
    void eierSkriverUtSperret()
    {
        TILTAK_TEST_DATABASE(t);
        QVERIFY(lagJournal(t.db()).isEmpty());
        for (bool medTopptekst : {true, false}) {
            // User 1 owns private entry 103, so its content reaches the page both with and without
            // a header.
            const Utskriftsplan plan = Utskriftsplan::lag(t.db(), foresporsel("skjDeltaker", 103, medTopptekst, 1));
            QVERIFY(plan.kanVises());
            QVERIFY(Testdokument::vis(plan.side.tekst()).contains("Mitt eget innhold."));
        }
        QVERIFY(Utskriftsplan::lag(t.db(), foresporsel("skjDeltaker", 100, true, 1)).kanVises());
        // The same private entry asked for by user 2 gives no plan that can be shown.
        QVERIFY(!Utskriftsplan::lag(t.db(), foresporsel("skjDeltaker", 103, true, 2)).kanVises());
    }

    // The header comes from the entry's log type and is filled from the
    // entry's data; without header, or when the type has no header
    // template, the content is printed on the plain page.
    void topptekst_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("skjema");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("medTopptekst");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("topptekst");
        QTest::addColumn<QString>("tittel");
        for (DbEngine e : TestDatabase::engines()) {
            const auto rad = [&](const char *navn) -> QTestData & { return QTest::newRow(TestDatabase::rowName(navn, e)) << e; };
            // The expected text shows each filled field in brackets: name from the contact, the
            // request date and the requesting user. The entry's content is put where {Innhold}
            // stood, and the header's company field is filled from d_Bedrift.
            rad("brev i brevmalen") << "skjDeltaker" << 100 << true
                                    << "Til [Kari Nordmann] [15.12.2026]\n\nVelkommen til oppstart.\nHilsen [Vera Veileder]"
                                    << "Brevhode [Vekra Test AS]" << "Brev om oppstart";
            // Without a header the content alone is printed; the expected text begins with an
            // empty first line, from the editor form as from the participant form.
            rad("brev uten topptekst") << "skjEditor" << 100 << false << "\nVelkommen til oppstart." << ""
                                       << "Brev om oppstart";
            rad("notat uten brevmal") << "skjDeltaker" << 101 << true << "\nNotat uten brevhode." << "" << "Notat";
            // No journal entry stands behind a template: the letterhead of
            // log type 6 with its data fields empty. The template's own
            // fields are content and keep their display text.
            rad("tekstmal i brevmalen") << "skjTekstmal" << 200 << true
                                        << "Til [] [15.12.2026]\n\nSkjema for [Navn]: [FRITEKST]\nHilsen [Vera Veileder]"
                                        << "Brevhode []" << "Oppfølgingsskjema";
            rad("tekstmal uten topptekst") << "skjTekstmal" << 200 << false << "\nSkjema for [Navn]: [FRITEKST]" << ""
                                           << "Oppfølgingsskjema";
            // A document template printed on its own goes on the plain page, and its fields keep
            // their display text unfilled.
            rad("dokumentmal på vanlig side") << "skjDokumentmal" << 10 << true
                                              << "\nTil [Navn] [Dato]\n[Innhold]\nHilsen [BRUKER]" << "" << "Brevmal";
        }
    }
    void topptekst()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(QString, skjema);
        QFETCH(int, id);
        QFETCH(bool, medTopptekst);
        QFETCH(QString, tekst);
        QFETCH(QString, topptekst);
        QFETCH(QString, tittel);
        QVERIFY(lagJournal(t.db()).isEmpty());

        const Utskriftsplan plan = Utskriftsplan::lag(t.db(), foresporsel(skjema, id, medTopptekst));
        QVERIFY(plan.kanVises());
        QCOMPARE(Testdokument::vis(plan.side.tekst()), tekst);
        QCOMPARE(Testdokument::vis(plan.side.topptekst()), topptekst);
        QCOMPARE(plan.tittel, tittel);
        QVERIFY(plan.side.kanSkrivesUt());
        // When no header is expected, the page settings must be exactly those of
        // Dokument::sideUtenTopptekst(), not those of the letter template.
        if (topptekst.isEmpty())
            QCOMPARE(plan.side.sideoppsett(), Dokument::sideUtenTopptekst().sideoppsett());
    }

    // Each print takes the orientation of its own content, not of the print
    // before it in the same run.
    void retningPerUtskrift_data() { TestDatabase::addEngineRows(); }
    void retningPerUtskrift()
    {
        TILTAK_TEST_DATABASE(t);
        QVERIFY(lagJournal(t.db()).isEmpty());
        // Landscape entry 104 alternates with portrait entries 100 and 101, with and without a
        // header. A plan that kept the previous print's orientation would fail at the second step.
        struct Steg { int id; bool medTopptekst; bool liggende; };
        for (const Steg &s : {Steg{104, true, true}, Steg{100, true, false}, Steg{104, false, true},
                              Steg{101, false, false}, Steg{104, true, true}}) {
            const Utskriftsplan plan = Utskriftsplan::lag(t.db(), foresporsel("skjDeltaker", s.id, s.medTopptekst));
            QVERIFY(plan.kanVises());
            QCOMPARE(plan.side.sideoppsett().liggende, s.liggende);
        }
    }

    // A note the program cannot read is not printed, and its bytes stay.
    void ukjentBlob_data() { TestDatabase::addEngineRows(); }
    void ukjentBlob()
    {
        TILTAK_TEST_DATABASE(t);
        QVERIFY(lagJournal(t.db()).isEmpty());
        for (bool medTopptekst : {true, false}) {
            // Entry 105 is refused in both header modes, and the stop text contains "kan ikke
            // skrives ut".
            const Utskriftsplan plan = Utskriftsplan::lag(t.db(), foresporsel("skjDeltaker", 105, medTopptekst));
            QVERIFY(!plan.kanVises());
            QVERIFY(plan.stopp->tekst.contains("kan ikke skrives ut"));
        }
        QSqlQuery q(t.db());
        // Reading the column back checks that building the plan left the stored bytes untouched.
        QVERIFY(q.exec("SELECT Notat FROM d_Logg WHERE Id = 105") && q.next());
        QCOMPARE(q.value(0).toByteArray(), UkjentBlob);
    }
};

QTEST_MAIN(TstUtskriftsplan)
#include "tst_utskriftsplan.moc"
