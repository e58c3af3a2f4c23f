/*
 * Tests the task features: copying a task to other users, the checkbox rules of the recipient
 * picker, list filtering and search under the default and saved selections, status changes,
 * handing a task over, private tasks, related contacts, creating and deleting, and who may receive
 * tasks. Apart from the checkbox test, each test runs once per engine. Each builds four users with
 * lagKontor, writes tasks with the Oppgavedata helpers, drives the task classes with a pinned
 * clock and reads the tables back to compare.
 */
#include "oppgavedata.h"

#include "participants/deltakerdata.h"
#include "support/testdatabase.h"

#include "tasks/oppgavebehandling.h"
#include "tasks/oppgavekopiering.h"
#include "tasks/oppgaveleser.h"
#include "tasks/oppgaveliste.h"
#include "tasks/oppgavemottakere.h"
#include "tasks/oppgaveregler.h"

#include "participants/loggforing.h"
#include "participants/loggnotat.h"
#include "participants/loggvedlegg.h"

#include "documents/dokumentformat.h"
#include "foundation/filtertekst.h"
#include "foundation/skriptedemeldinger.h"
#include "foundation/sporring.h"
#include "foundation/sqlbetingelse.h"
#include "foundation/sqlvalue.h"
#include "foundation/tekstrutiner.h"
#include "shell/lagredeutvalg.h"

#include <QSqlQuery>
#include <QtTest>

using namespace Oppgavedata;
using Deltakerdata::verdi;

namespace {

// This is the time handed to the task classes through settKlokke, so the timestamps and history
// lines they write can be compared exactly.
const QDateTime Naa(QDate(2024, 6, 3), QTime(14, 5));

// Plain text saved with Dokumentformat::lagre; tests store it in Notat and compare it byte for
// byte.
QByteArray tekstdokument(const QString &tekst)
{
    Dokument d;
    d.tekst().setPlainText(tekst);
    return Dokumentformat::lagre(d);
}

// Used for COUNT(*) checks; a value that is not a number reads as 0 through toInt.
int antall(const QSqlDatabase &db, const QString &sql, const QVariantList &verdier = {})
{
    return verdi(db, sql, verdier).toInt();
}

// The logged-in user and three colleagues.
struct Kontor
{
    int meg = 0;
    int kari = 0;
    int per = 0;
    int ola = 0;
};

Kontor lagKontor(const QSqlDatabase &db)
{
    Kontor k;
    k.meg = bruker(db, {QStringLiteral("Mona"), QStringLiteral("Meg"), QStringLiteral("mona")});
    k.kari = bruker(db, {QStringLiteral("Kari"), QStringLiteral("Nordmann"), QStringLiteral("kari")});
    k.per = bruker(db, {QStringLiteral("Per"), QStringLiteral("Hansen"), QStringLiteral("per")});
    k.ola = bruker(db, {QStringLiteral("Ola"), QStringLiteral("Ås"), QStringLiteral("ola")});
    return k;
}

// Collects column Tittel of every row, in the order the statement returned them.
QStringList titler(const Sporring &s)
{
    QStringList ut;
    for (int r = 0; r < s.antall(); ++r)
        ut << s.verdi(r, QStringLiteral("Tittel")).toString();
    return ut;
}

// The list as the user sees it under a statement (the default or a saved selection).
QStringList liste(const QSqlDatabase &db, const QString &grunn, int brukerId, Oppgaveliste::Ferdig ferdig,
                  const QString &sok = {})
{
    SqlBetingelse b;
    // The owner and done filter go into the condition first, then the search on Tittel.
    // Filtertekst::ErstattHvor merges the combined condition into `grunn`, so a saved selection's
    // own SQL is filtered the same way as the default.
    Oppgaveliste::leggTil(b, brukerId, ferdig);
    b.leggTilSok({QStringLiteral("Tittel")}, sok);
    Sporring s(QStringLiteral("sql"), db.connectionName());
    s.settSql(Filtertekst::ErstattHvor(grunn, b.hvor()), SqlParametre(b.verdier()));
    // A failing statement only warns and yields an empty list, which then fails the test's
    // comparison.
    if (!s.apne())
        qWarning() << s.feil();
    return titler(s);
}

// The clock is pinned to Naa, so DatoEndret, DatoBehandles and history lines written through this
// object all equal Naa.
Oppgavebehandling behandling(const QSqlDatabase &db, int brukerId)
{
    Oppgavebehandling b(db.connectionName(), {brukerId, QStringLiteral("mona"), QStringLiteral("Mona Meg")});
    b.settKlokke([] { return Naa; });
    return b;
}

}

class TestOppgaver : public QObject
{
    Q_OBJECT

private slots:
    void kopiTilTreBrukere_data() { TestDatabase::addEngineRows(); }
    // One heading and a line per user in the task's history; each copy has
    // that history, the text, lock, relations and links, and starts unread.
    void kopiTilTreBrukere()
    {
        TILTAK_TEST_DATABASE(t);
        // The scripted message service is installed for this scope, so any error the copy reports
        // lands in meldinger.feil() instead of a dialog.
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const QSqlDatabase db = t.db();
        const Kontor k = lagKontor(db);
        const int person = Deltakerdata::kontakt(db, QStringLiteral("Siri"), QStringLiteral("Berg"));
        const QByteArray notat = tekstdokument(QStringLiteral("Ring NAV"));
        // The source carries every column the copies must repeat: private, contact, flag, type,
        // direction, note, deadline and an existing history.
        const int id = oppgave(db, k.meg, QStringLiteral("Ring NAV"),
                               {{QStringLiteral("Privat"), SqlValue::logical(true)},
                                {QStringLiteral("KontaktId"), person},
                                {QStringLiteral("Flagg"), SqlValue::logical(true)},
                                {QStringLiteral("TypeId"), 5},
                                {QStringLiteral("Retning"), 2},
                                {QStringLiteral("Notat"), notat},
                                {QStringLiteral("DatoFrist"), SqlValue::date(QDate(2024, 6, 10))},
                                {QStringLiteral("Historikk"), QStringLiteral("gammel linje")}});
        // Two links; each copy must get its own rows with these exact Hint paths.
        vedlegg(db, id, QStringLiteral("/srv/filer/brev.pdf"));
        vedlegg(db, id, QStringLiteral("/srv/filer/notat.odt"));

        Oppgavekopiering kopiering(db.connectionName(), {k.meg, QStringLiteral("mona")});
        kopiering.settKlokke([] { return Naa; });
        // Recipients are given as id and short name; the short names are what appear in the
        // history lines.
        const auto nye = kopiering.kopier(id, {{k.kari, QStringLiteral("kari")}, {k.per, QStringLiteral("per")},
                                               {k.ola, QStringLiteral("ola")}});
        QVERIFY(nye);
        QCOMPARE(nye->size(), 3);
        QVERIFY(meldinger.feil().isEmpty());

        // Builds the expected recipient lines: one "kopi til - name" line per recipient, appended
        // with HistorikkLinje under the copying user at Naa, in recipient order.
        QString linjer;
        for (const char *navn : {"kari", "per", "ola"})
            linjer = HistorikkLinje(linjer, QStringLiteral("kopi til - ") + QLatin1String(navn), QStringLiteral("mona"), Naa);
        // The heading with the source id is appended to the old history first, then a newline,
        // then the recipient lines. The text therefore holds exactly one heading and three
        // recipient lines, which the two counts below confirm.
        const QString forventet = HistorikkLinje(QStringLiteral("gammel linje"),
                                                 QStringLiteral("Kopierte: \"Ring NAV\" <id=%1> til:").arg(id),
                                                 QStringLiteral("mona"), Naa)
            + QLatin1Char('\n') + linjer;
        QCOMPARE(verdi(db, QStringLiteral("SELECT Historikk FROM d_Logg WHERE Id = ?"), {id}).toString(), forventet);
        QCOMPARE(AntallForekomster(QStringLiteral("Kopierte: "), forventet), 1);
        QCOMPARE(AntallForekomster(QStringLiteral("kopi til - "), forventet), 3);

        // nye comes back in recipient order, so nye->at(i) belongs to mottakere.at(i).
        const QList<int> mottakere {k.kari, k.per, k.ola};
        for (int i = 0; i < 3; ++i) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT BrukerId, FraBrukerId, Historikk, Privat, KontaktId, Lest, Utfort, Varslet, "
                                     "Oppgave, Flagg, TypeId, Retning, Notat, DatoFrist, Tittel FROM d_Logg WHERE Id = ?"));
            q.addBindValue(nye->at(i));
            QVERIFY(q.exec() && q.next());
            QCOMPARE(q.value(0).toInt(), mottakere.at(i));
            QCOMPARE(q.value(1).toInt(), k.meg);
            QCOMPARE(q.value(2).toString(), forventet);
            QVERIFY(SqlValue::toLogical(q.value(3)));
            QCOMPARE(q.value(4).toInt(), person);
            // Whatever the source had, every copy starts with Lest and Utfort false and Varslet
            // null.
            QVERIFY(!SqlValue::toLogical(q.value(5)));
            QVERIFY(!SqlValue::toLogical(q.value(6)));
            QVERIFY(q.value(7).isNull());
            QVERIFY(SqlValue::toLogical(q.value(8)));
            QVERIFY(SqlValue::toLogical(q.value(9)));
            QCOMPARE(q.value(10).toInt(), 5);
            QCOMPARE(q.value(11).toInt(), 2);
            QCOMPARE(q.value(12).toByteArray(), notat);
            QCOMPARE(SqlValue::toDate(q.value(13)), QDate(2024, 6, 10));
            QCOMPARE(q.value(14).toString(), QStringLiteral("Ring NAV"));
            // The links are copied as separate rows per copy, matched here by the full path in
            // Hint.
            QCOMPARE(antall(db, QStringLiteral("SELECT COUNT(*) FROM d_Logg_Vedlegg WHERE LoggId = ? AND Hint IN "
                                               "('/srv/filer/brev.pdf', '/srv/filer/notat.odt')"),
                            {nye->at(i)}),
                     2);
        }
        // A copy lands unread in its owner's list.
        QCOMPARE(liste(db, Oppgaveliste::grunnSql(), k.per, Oppgaveliste::Ferdig::Alle), QStringList {QStringLiteral("Ring NAV")});
    }

    void kopiUtenBrukere_data() { TestDatabase::addEngineRows(); }
    // Only "<Alle>" chosen: no copy, the heading and an empty line.
    void kopiUtenBrukere()
    {
        TILTAK_TEST_DATABASE(t);
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const QSqlDatabase db = t.db();
        const Kontor k = lagKontor(db);
        const int id = oppgave(db, k.meg, QStringLiteral("Alene"));
        Oppgavekopiering kopiering(db.connectionName(), {k.meg, QStringLiteral("mona")});
        kopiering.settKlokke([] { return Naa; });
        // An empty recipient list still succeeds. nye holds an empty list, no row is added (the
        // count stays 1), and the source's history gets the heading followed by a lone newline.
        const auto nye = kopiering.kopier(id, {});
        QVERIFY(nye);
        QVERIFY(nye->isEmpty());
        QCOMPARE(antall(db, QStringLiteral("SELECT COUNT(*) FROM d_Logg")), 1);
        QCOMPARE(verdi(db, QStringLiteral("SELECT Historikk FROM d_Logg WHERE Id = ?"), {id}).toString(),
                 HistorikkLinje({}, QStringLiteral("Kopierte: \"Alene\" <id=%1> til:").arg(id), QStringLiteral("mona"), Naa)
                     + QLatin1Char('\n'));
    }

    // Two cases per engine: a link insert that fails, and a source that is k.kari's private task.
    void kopiSkriverIngenting_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("vedleggFeiler");
        QTest::addColumn<bool>("annensPrivate");
        for (DbEngine e : TestDatabase::engines()) {
            QTest::newRow(TestDatabase::rowName("vedlegg avvist", e)) << e << true << false;
            QTest::newRow(TestDatabase::rowName("annens private", e)) << e << false << true;
        }
    }
    // A link that cannot be written, or a private task of another owner:
    // no copy, no history, and the user is told.
    void kopiSkriverIngenting()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(bool, vedleggFeiler);
        QFETCH(bool, annensPrivate);
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const QSqlDatabase db = t.db();
        const Kontor k = lagKontor(db);
        // Owner and Privat flip together: the source is k.kari's private task when annensPrivate
        // is set, and k.meg's own non-private task otherwise.
        const int id = oppgave(db, annensPrivate ? k.kari : k.meg, QStringLiteral("Kilde"),
                               {{QStringLiteral("Privat"), SqlValue::logical(annensPrivate)},
                                {QStringLiteral("Historikk"), QStringLiteral("før")}});
        vedlegg(db, id, QStringLiteral("/srv/filer/brev.pdf"));
        // The trigger is installed after the source's link is written, so only the copy's link
        // inserts fail.
        if (vedleggFeiler)
            QVERIFY(avvisVedlegg(db));

        Oppgavekopiering kopiering(db.connectionName(), {k.meg, QStringLiteral("mona")});
        QVERIFY(!kopiering.kopier(id, {{k.per, QStringLiteral("per")}, {k.ola, QStringLiteral("ola")}}));
        // Exactly one error message reaches the user, and it starts with the fixed sentence.
        QCOMPARE(meldinger.feil().size(), 1);
        QVERIFY(meldinger.feil().first().startsWith(QStringLiteral("Oppgaven ble ikke kopiert. Ingenting er lagret.")));
        // With both counts still 1 and the history unchanged, no copy row, no link and no heading
        // survive the failure.
        QCOMPARE(antall(db, QStringLiteral("SELECT COUNT(*) FROM d_Logg")), 1);
        QCOMPARE(antall(db, QStringLiteral("SELECT COUNT(*) FROM d_Logg_Vedlegg")), 1);
        QCOMPARE(verdi(db, QStringLiteral("SELECT Historikk FROM d_Logg WHERE Id = ?"), {id}).toString(), QStringLiteral("før"));
    }

    void alleKlikk_data()
    {
        QTest::addColumn<bool>("alle");
        QTest::addColumn<QList<bool>>("brukere");
        QTest::addColumn<int>("klikk"); // -1: "<Alle>", else the user line
        QTest::addColumn<bool>("nyVerdi");
        QTest::addColumn<bool>("alleEtter");
        QTest::addColumn<QList<bool>>("brukereEtter");
        // Each row gives the starting <Alle> state and user boxes, the line clicked with its new
        // value, and the expected states afterwards.
        QTest::newRow("alle valgt") << false << QList<bool> {false, true, false} << -1 << true << false
                                    << QList<bool> {true, true, true};
        QTest::newRow("alle valgt bort") << true << QList<bool> {true, true} << -1 << false << true
                                         << QList<bool> {false, false};
        // Unticking one of two users clears <Alle>. In the next row, ticking the only unticked
        // user sets <Alle> again.
        QTest::newRow("bruker valgt bort") << true << QList<bool> {true, true} << 1 << false << false
                                           << QList<bool> {true, false};
        QTest::newRow("siste bruker valgt") << true << QList<bool> {true, false} << 1 << true << true
                                            << QList<bool> {true, true};
        // With no users, ticking <Alle> leaves <Alle> false and the user list empty.
        QTest::newRow("ingen brukere") << false << QList<bool> {} << -1 << true << false << QList<bool> {};
    }
    void alleKlikk()
    {
        QFETCH(bool, alle);
        QFETCH(QList<bool>, brukere);
        QFETCH(int, klikk);
        QFETCH(bool, nyVerdi);
        QFETCH(bool, alleEtter);
        QFETCH(QList<bool>, brukereEtter);
        Oppgaveregler::Valgtilstand t {alle, brukere};
        if (klikk < 0) {
            t = Oppgaveregler::alleKlikket(t, nyVerdi);
        } else {
            // A user click is applied to the list before brukerKlikket is called, which returns
            // the state to compare. An <Alle> click instead passes its new value to alleKlikket.
            t.brukere[klikk] = nyVerdi;
            t = Oppgaveregler::brukerKlikket(t);
        }
        QCOMPARE(t.alle, alleEtter);
        QCOMPARE(t.brukere, brukereEtter);
    }

    void listefilter_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<int>("ferdig");
        QTest::addColumn<QString>("sok");
        QTest::addColumn<QStringList>("forventet");
        using F = Oppgaveliste::Ferdig;
        // Expected titles are in list order: the unflagged tasks newest DatoReg first, then the
        // flagged "Viktig" last. The search cases show that an apostrophe and '%' match only
        // literally, where '%' alone as a wildcard would match every title. "ÅR" under Nei finds
        // nothing because "Årsplan" is done.
        const struct
        {
            const char *navn;
            F ferdig;
            QString sok;
            QStringList forventet;
        } tilfeller[] = {
            {"alle", F::Alle, {}, {"Ola's møte", "100% ferdig", "Søknad", "Årsplan", "Viktig"}},
            {"ja", F::Ja, {}, {"100% ferdig", "Årsplan"}},
            {"nei", F::Nei, {}, {"Ola's møte", "Søknad", "Viktig"}},
            {"apostrof", F::Alle, QStringLiteral("a's"), {"Ola's møte"}},
            {"prosent er tegnet", F::Alle, QStringLiteral("0%"), {"100% ferdig"}},
            {"prosent alene", F::Alle, QStringLiteral("%"), {"100% ferdig"}},
            {"ø finner Ø", F::Alle, QStringLiteral("ø"), {"Ola's møte", "Søknad"}},
            {"Å finner å", F::Nei, QStringLiteral("ÅR"), {}},
            {"ingen treff", F::Alle, QStringLiteral("xyz"), {}},
        };
        // Every case runs on every engine; each row name is the case name, '/', and dbEngineName
        // of the engine.
        for (DbEngine e : TestDatabase::engines()) {
            for (const auto &c : tilfeller)
                QTest::newRow(TestDatabase::rowName(QLatin1String(c.navn), e)) << e << int(c.ferdig) << c.sok << c.forventet;
        }
    }
    // Only the user's own tasks outside the recycle bin; flagged ones last;
    // the search is a literal, case-blind substring.
    void listefilter()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(int, ferdig);
        QFETCH(QString, sok);
        QFETCH(QStringList, forventet);
        const QSqlDatabase db = t.db();
        const Kontor k = lagKontor(db);
        // Among the unflagged tasks only DatoReg differs, and it alone fixes their order in the
        // expected lists.
        const auto dato = [](int dag) { return SqlValue::timestamp(QDateTime(QDate(2024, 5, dag), QTime(9, 0))); };
        oppgave(db, k.meg, QStringLiteral("Viktig"), {{QStringLiteral("Flagg"), SqlValue::logical(true)}, {QStringLiteral("DatoReg"), dato(20)}});
        oppgave(db, k.meg, QStringLiteral("Søknad"), {{QStringLiteral("DatoReg"), dato(10)}});
        oppgave(db, k.meg, QStringLiteral("Ola's møte"), {{QStringLiteral("DatoReg"), dato(14)}});
        oppgave(db, k.meg, QStringLiteral("100% ferdig"), {{QStringLiteral("Utfort"), SqlValue::logical(true)}, {QStringLiteral("DatoReg"), dato(12)}});
        oppgave(db, k.meg, QStringLiteral("Årsplan"), {{QStringLiteral("Utfort"), SqlValue::logical(true)}, {QStringLiteral("DatoReg"), dato(1)}});
        // None of these three rows may ever show. One is in the recycle bin, one belongs to
        // k.kari, and the last is a d_Logg row with Oppgave false, written directly because
        // oppgave() defaults Oppgave to true.
        oppgave(db, k.meg, QStringLiteral("Slettet søknad"), {{QStringLiteral("Deleted"), SqlValue::logical(true)}});
        oppgave(db, k.kari, QStringLiteral("Karis søknad"));
        QVERIFY(Deltakerdata::kjor(db, QStringLiteral("INSERT INTO d_Logg (BrukerId, Oppgave, Tittel) VALUES (?, ?, ?)"),
                                   {k.meg, SqlValue::logical(false), QStringLiteral("Journal, ikke oppgave")}));

        // The Ferdig value travels through the data table as an int and is cast back here.
        QCOMPARE(liste(db, Oppgaveliste::grunnSql(), k.meg, Oppgaveliste::Ferdig(ferdig), sok), forventet);
        // Every shipped selection gives the same tasks, in its own order.
        const auto utvalg = LagredeUtvalg::les(db, k.meg, QStringLiteral("OppgaveVelger"));
        // These are the saved selections for OppgaveVelger as read for k.meg; the first is the
        // default statement itself.
        QVERIFY(utvalg);
        QCOMPARE(utvalg->size(), 2);
        QCOMPARE(utvalg->first().SQL, Oppgaveliste::grunnSql());
        for (const TUtvalg &u : *utvalg) {
            QStringList fra = liste(db, u.SQL, k.meg, Oppgaveliste::Ferdig(ferdig), sok);
            QStringList sortert = forventet;
            // Both lists are sorted before comparing, since each selection may order rows its own
            // way.
            fra.sort();
            sortert.sort();
            QCOMPARE(fra, sortert);
        }
    }

    void utfortForsvinnerFraNei_data() { TestDatabase::addEngineRows(); }
    // "Utført" under "Nei": the task leaves the list, whose first task is
    // then the next one; the last one done leaves it empty.
    void utfortForsvinnerFraNei()
    {
        TILTAK_TEST_DATABASE(t);
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const QSqlDatabase db = t.db();
        const Kontor k = lagKontor(db);
        // "Første" gets DatoReg Naa, which is later than the helper's default Tid used by "Andre",
        // so it leads the Nei list.
        const int forste = oppgave(db, k.meg, QStringLiteral("Første"), {{QStringLiteral("DatoReg"), SqlValue::timestamp(Naa)}});
        const int andre = oppgave(db, k.meg, QStringLiteral("Andre"));
        Oppgavebehandling b = behandling(db, k.meg);
        QCOMPARE(liste(db, Oppgaveliste::grunnSql(), k.meg, Oppgaveliste::Ferdig::Nei), (QStringList {"Første", "Andre"}));
        // Marking the task done drops it from Nei, leaving "Andre" first, and stamps DatoBehandles
        // with the clock value.
        QVERIFY(b.settStatus(forste, Oppgavebehandling::Status::Utfort, true));
        QCOMPARE(liste(db, Oppgaveliste::grunnSql(), k.meg, Oppgaveliste::Ferdig::Nei), QStringList {"Andre"});
        QCOMPARE(SqlValue::toTimestamp(verdi(db, QStringLiteral("SELECT DatoBehandles FROM d_Logg WHERE Id = ?"), {forste})), Naa);
        QVERIFY(b.settStatus(andre, Oppgavebehandling::Status::Utfort, true));
        QVERIFY(liste(db, Oppgaveliste::grunnSql(), k.meg, Oppgaveliste::Ferdig::Nei).isEmpty());
        // Zero tasks still give a count title, not an empty one.
        QCOMPARE(Oppgaveregler::antallTittel(0), QStringLiteral("Oppgaver - 0 funnet"));
    }

    void status_data() { TestDatabase::addEngineRows(); }
    // "Lest" and "Viktig" set their column and DatoEndret, not DatoBehandles.
    void status()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        const Kontor k = lagKontor(db);
        // The task starts unread, so setting Lest to true is a real change.
        const int id = oppgave(db, k.meg, QStringLiteral("T"), {{QStringLiteral("Lest"), SqlValue::logical(false)}});
        Oppgavebehandling b = behandling(db, k.meg);
        QVERIFY(b.settStatus(id, Oppgavebehandling::Status::Lest, true));
        QVERIFY(b.settStatus(id, Oppgavebehandling::Status::Viktig, true));
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT Lest, Flagg, Utfort, DatoEndret, DatoBehandles FROM d_Logg WHERE Id = ?"));
        q.addBindValue(id);
        QVERIFY(q.exec() && q.next());
        QVERIFY(SqlValue::toLogical(q.value(0)));
        QVERIFY(SqlValue::toLogical(q.value(1)));
        QVERIFY(!SqlValue::toLogical(q.value(2)));
        // DatoEndret equals Naa from the pinned clock while DatoBehandles stays null; only Utfort
        // stamps it, as the previous test shows.
        QCOMPARE(SqlValue::toTimestamp(q.value(3)), Naa);
        QVERIFY(q.value(4).isNull());
    }

    void overlat_data() { TestDatabase::addEngineRows(); }
    // The new owner gets the task unread, with a history line in the giver's name.
    void overlat()
    {
        TILTAK_TEST_DATABASE(t);
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const QSqlDatabase db = t.db();
        const Kontor k = lagKontor(db);
        const int id = oppgave(db, k.meg, QStringLiteral("Gi bort"), {{QStringLiteral("Historikk"), QStringLiteral("start")}});
        Oppgavebehandling b = behandling(db, k.meg);
        // Handing over moves BrukerId to the receiver, resets Lest and appends a line with the
        // receiver's full name. The line is written under the giver's short name at Naa.
        QVERIFY(b.overlatTil(id, k.kari));
        QCOMPARE(verdi(db, QStringLiteral("SELECT BrukerId FROM d_Logg WHERE Id = ?"), {id}).toInt(), k.kari);
        QVERIFY(!SqlValue::toLogical(verdi(db, QStringLiteral("SELECT Lest FROM d_Logg WHERE Id = ?"), {id}), true));
        const QString historikk = HistorikkLinje(QStringLiteral("start"), QStringLiteral("La oppgave over til: Kari Nordmann"),
                                                 QStringLiteral("mona"), Naa);
        QCOMPARE(verdi(db, QStringLiteral("SELECT Historikk FROM d_Logg WHERE Id = ?"), {id}).toString(), historikk);
        // After the handover the task leaves the giver's list and appears in the receiver's.
        QVERIFY(liste(db, Oppgaveliste::grunnSql(), k.meg, Oppgaveliste::Ferdig::Alle).isEmpty());
        QCOMPARE(liste(db, Oppgaveliste::grunnSql(), k.kari, Oppgaveliste::Ferdig::Alle), QStringList {"Gi bort"});
        // To the owner it already has: nothing changes.
        QVERIFY(b.overlatTil(id, k.kari));
        // A repeat handover to the current owner still returns true but adds no history line.
        QCOMPARE(verdi(db, QStringLiteral("SELECT Historikk FROM d_Logg WHERE Id = ?"), {id}).toString(), historikk);
        QVERIFY(meldinger.feil().isEmpty());
    }

    void privatOppgave_data() { TestDatabase::addEngineRows(); }
    // Another owner's private task: the row, but no text, links or history.
    void privatOppgave()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        const Kontor k = lagKontor(db);
        const int id = oppgave(db, k.kari, QStringLiteral("Hemmelig"),
                               {{QStringLiteral("Privat"), SqlValue::logical(true)},
                                {QStringLiteral("Notat"), tekstdokument(QStringLiteral("hemmelig tekst"))},
                                {QStringLiteral("Historikk"), QStringLiteral("hemmelig historikk")}});
        vedlegg(db, id, QStringLiteral("/srv/filer/brev.pdf"));
        // The task is read once as its owner and once as k.meg. Each check expects the hidden
        // result exactly when bruker is not the owner.
        for (const int bruker : {k.kari, k.meg}) {
            const bool eier = bruker == k.kari;
            const auto o = Oppgaveleser::les(db, id, bruker);
            QVERIFY(o);
            QCOMPARE(o->tittel, QStringLiteral("Hemmelig"));
            QCOMPARE(o->sperret, !eier);
            QCOMPARE(o->historikk.isEmpty(), !eier);
            // The entry's log owner is looked up from its id and given to Loggforing, which
            // Loggnotat needs in order to open the note.
            const auto loggeier = Loggforing::eierAv(db.connectionName(), id);
            QVERIFY(loggeier);
            Loggforing forer(db.connectionName(), *loggeier, {bruker, {}, 1});
            Loggnotat notat(db.connectionName(), forer, bruker);
            // For a non-owner apne returns false, the note text lacks the secret and the link list
            // is empty.
            QCOMPARE(notat.apne(id), eier);
            QCOMPARE(notat.dokument().tekst().toPlainText().contains(QStringLiteral("hemmelig tekst")), eier);
            QCOMPARE(Loggvedlegg(db.connectionName(), bruker).les(id).size(), eier ? 1 : 0);
        }
    }

    void relasjoner_data() { TestDatabase::addEngineRows(); }
    // The names the screen shows, and an organisation that lets go of a
    // person who is not one of its own.
    void relasjoner()
    {
        TILTAK_TEST_DATABASE(t);
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const QSqlDatabase db = t.db();
        const Kontor k = lagKontor(db);
        const int firma = Deltakerdata::kontakt(db, {}, QStringLiteral("Bygg AS"));
        // Setting Person to false marks this contact as not a person, so it can stand as the firm.
        QVERIFY(Deltakerdata::kjor(db, QStringLiteral("UPDATE d_Kontakt SET Person = ? WHERE Id = ?"), {SqlValue::logical(false), firma}));
        const int ansatt = Deltakerdata::kontakt(db, QStringLiteral("Anne"), QStringLiteral("Bygg"));
        // ansatt belongs to the firm through FirmaId, while fremmed has no firm at all.
        QVERIFY(Deltakerdata::kjor(db, QStringLiteral("UPDATE d_Kontakt SET FirmaId = ? WHERE Id = ?"), {firma, ansatt}));
        const int fremmed = Deltakerdata::kontakt(db, QStringLiteral("Tor"), QStringLiteral("Fri"));
        const int deltaker = Deltakerdata::deltaker(db, Deltakerdata::kontakt(db, {}, QStringLiteral("Solberg")));
        // The task has a sender other than its owner, a participant, and a contact that does not
        // belong to the firm.
        const int id = oppgave(db, k.meg, QStringLiteral("R"), {{QStringLiteral("FraBrukerId"), k.kari},
                                                                  {QStringLiteral("DeltakerId"), deltaker},
                                                                  {QStringLiteral("KontaktId"), fremmed}});
        Oppgavebehandling b = behandling(db, k.meg);

        auto o = Oppgaveleser::les(db, id, k.meg);
        QVERIFY(o);
        // With a contact set, personfelt shows the contact as surname, comma, first name.
        QCOMPARE(Oppgaveregler::personfelt(o->kontaktId, o->kontaktNavn, o->deltakerEtternavn, o->deltakerFornavn),
                 QStringLiteral("Fri, Tor"));
        QCOMPARE(Oppgaveregler::avsenderfelt(o->fraNavn), QStringLiteral("Kari Nordmann"));

        // Setting the firm clears a contact that is not one of the firm's own, so kontaktId reads
        // 0 afterwards.
        QVERIFY(b.settFirma(id, firma));
        o = Oppgaveleser::les(db, id, k.meg);
        QCOMPARE(o->firmaNavn, QStringLiteral("Bygg AS"));
        QCOMPARE(o->kontaktId, 0);
        // Without a contact the participant's name shows, only the surname here.
        QCOMPARE(Oppgaveregler::personfelt(o->kontaktId, o->kontaktNavn, o->deltakerEtternavn, o->deltakerFornavn),
                 QStringLiteral("Solberg"));

        // An own employee is kept: with ansatt as the contact, setting the same firm keeps
        // kontaktId, and clearing the firm with 0 keeps it too.
        QVERIFY(b.settPerson(id, ansatt));
        QVERIFY(b.settFirma(id, firma));
        QCOMPARE(Oppgaveleser::les(db, id, k.meg)->kontaktId, ansatt);
        QVERIFY(b.settFirma(id, 0));
        o = Oppgaveleser::les(db, id, k.meg);
        QCOMPARE(o->firmaId, 0);
        QCOMPARE(o->kontaktId, ansatt);
        QCOMPARE(Oppgaveregler::avsenderfelt({}), QStringLiteral("Egen"));
    }

    void nyOgSlett_data() { TestDatabase::addEngineRows(); }
    void nyOgSlett()
    {
        TILTAK_TEST_DATABASE(t);
        SkriptedeMeldinger meldinger;
        MidlertidigMeldingstjeneste installert(meldinger);
        const QSqlDatabase db = t.db();
        const Kontor k = lagKontor(db);
        Oppgavebehandling b = behandling(db, k.meg);
        // A new task gets the placeholder title "<Ny>", the acting user as owner and sender, read
        // and not done, type 10 and direction 0. DatoReg and DatoBehandles are Naa, and the
        // deadline is Naa's date.
        const int id = b.nyOppgave();
        QVERIFY(id > 0);
        const auto o = Oppgaveleser::les(db, id, k.meg);
        QVERIFY(o);
        QCOMPARE(o->tittel, QStringLiteral("<Ny>"));
        QCOMPARE(o->brukerId, k.meg);
        QCOMPARE(o->fraBrukerId, k.meg);
        QVERIFY(o->lest);
        QVERIFY(!o->utfort);
        QCOMPARE(o->typeId, 10);
        QCOMPARE(o->retning, 0);
        QCOMPARE(o->datoReg, Naa);
        QCOMPARE(o->datoFrist, Naa.date());
        QCOMPARE(o->datoBehandles, Naa);

        // Deleting is soft. The row stays with Deleted set and records the title, the screen name
        // "Oppgaver" and the deleting user's full name, while Oppgaveleser no longer returns it.
        QVERIFY(b.slett(id));
        QVERIFY(!Oppgaveleser::les(db, id, k.meg));
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT Deleted, DeletedName, DeletedFrom, DeletedBy FROM d_Logg WHERE Id = ?"));
        q.addBindValue(id);
        QVERIFY(q.exec() && q.next());
        QVERIFY(SqlValue::toLogical(q.value(0)));
        QCOMPARE(q.value(1).toString(), QStringLiteral("<Ny>"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("Oppgaver"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("Mona Meg"));
        QVERIFY(meldinger.feil().isEmpty());
    }

    void mottakere_data() { TestDatabase::addEngineRows(); }
    // Neither blocked nor deleted users receive tasks.
    void mottakere()
    {
        TILTAK_TEST_DATABASE(t);
        const QSqlDatabase db = t.db();
        const Kontor k = lagKontor(db);
        // Two extra users, one with Sperret set and one with Deleted set; the four from lagKontor
        // are active.
        bruker(db, {QStringLiteral("S"), QStringLiteral("Sperret"), QStringLiteral("sperret"), true, false});
        bruker(db, {QStringLiteral("S"), QStringLiteral("Slettet"), QStringLiteral("slettet"), false, true});
        QStringList navn;
        for (const auto &m : Oppgavemottakere::les(db))
            navn << m.kortNavn;
        QVERIFY(navn.contains(QStringLiteral("kari")));
        QVERIFY(navn.contains(QStringLiteral("ola")));
        QVERIFY(!navn.contains(QStringLiteral("sperret")));
        QVERIFY(!navn.contains(QStringLiteral("slettet")));
        // k is needed only for the active users lagKontor creates.
        Q_UNUSED(k);
    }
};

QTEST_MAIN(TestOppgaver)
#include "tst_oppgaver.moc"
