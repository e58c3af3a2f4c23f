/*
 * Tests the layer that shows messages. Knappesett::lag turns a set number and a default-button
 * name into three button slots, and Nedtelling counts a button down by the second. The tests feed
 * queued answers through SkriptedeMeldinger, which records every message it receives. VisMelding
 * and VisFeilkode go through whichever service is installed; MidlertidigMeldingstjeneste installs
 * one for its own scope, so tests open a block and check what happens once it ends. VisFeilkode
 * also writes to the log named in the global prog() settings, which that test saves and restores.
 */
#include "foundation/knappesett.h"
#include "foundation/logfile.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/nedtelling.h"
#include "foundation/skriptedemeldinger.h"
#include "foundation/tprog.h"
#include "foundation/utenvindumeldinger.h"

#include <QTemporaryDir>
#include <QtTest>

class TestMeldingstjeneste : public QObject
{
    Q_OBJECT

private slots:
    void knappesett_data()
    {
        QTest::addColumn<int>("sett");
        QTest::addColumn<QString>("navn");
        QTest::addColumn<QStringList>("tekster"); // left, middle, right; "" = hidden
        QTest::addColumn<QList<int>>("svar");
        // navngitt is the slot, 0 to 2, of the default button, and trygt is the answer expected as
        // tryggSvar.
        QTest::addColumn<int>("navngitt");
        QTest::addColumn<int>("trygt");
        const QStringList ok {QString(), QString(), QStringLiteral("Ok")};
        const QStringList okAvbryt {QString(), QStringLiteral("Ok"), QStringLiteral("Avbryt")};
        const QStringList avbrytProv {QStringLiteral("Avbryt"), QStringLiteral("Prøv på nytt"), QStringLiteral("Ignorer")};
        const QStringList jaNeiAvbryt {QStringLiteral("Ja"), QStringLiteral("Nei"), QStringLiteral("Avbryt")};
        const QStringList jaNei {QString(), QStringLiteral("Ja"), QStringLiteral("Nei")};
        const QStringList provAvbryt {QString(), QStringLiteral("Prøv på nytt"), QStringLiteral("Avbryt")};
        const QStringList timer {QString(), QStringLiteral("Kun automatiske"), QStringLiteral("Alle føringer")};
        // Answer codes per slot, left to right. 0 marks a hidden slot, so s0 shows only the
        // right-hand button, with answer 1.
        const QList<int> s0 {0, 0, 1}, s1 {0, 1, 2}, s2 {3, 4, 5}, s3 {6, 7, 2}, s4 {0, 6, 7}, s5 {0, 4, 2}, s6 {0, 7, 6};
        const auto rad = [](const char *n, int sett, const char *navn, QStringList t, QList<int> s, int navngitt, int trygt) {
            QTest::newRow(n) << sett << QString::fromLatin1(navn) << t << s << navngitt << trygt;
        };
        // Without a name each set has its own default slot: right for set 0, left for set 2 and
        // middle for set 5.
        rad("0", 0, "", ok, s0, 2, 1);
        rad("0 IDCancel", 0, "IDCancel", ok, s0, 2, 1);
        rad("1", 1, "IDOk", okAvbryt, s1, 1, 2);
        rad("1 IDCancel", 1, "IDCancel", okAvbryt, s1, 2, 2);
        rad("2", 2, "", avbrytProv, s2, 0, 3);
        rad("2 IDRetry", 2, "IDRetry", avbrytProv, s2, 1, 3);
        rad("2 IDIgnore", 2, "IDIgnore", avbrytProv, s2, 2, 3);
        rad("3", 3, "IDYes", jaNeiAvbryt, s3, 0, 2);
        rad("3 IDNo", 3, "IDNo", jaNeiAvbryt, s3, 1, 2);
        rad("3 IDCancel", 3, "IDCancel", jaNeiAvbryt, s3, 2, 2);
        rad("4 IDOk", 4, "IDOk", jaNei, s4, 1, 7);
        rad("4 IDNo", 4, "IDNo", jaNei, s4, 2, 7);
        rad("5", 5, "", provAvbryt, s5, 1, 2);
        rad("5 IDCancel", 5, "IDCancel", provAvbryt, s5, 2, 2);
        // Set 6 uses the answers of set 4 in swapped slots, and the names follow the answers: IDNo
        // picks answer 7, which is the middle slot here and the right slot in set 4.
        rad("6 IDNo", 6, "IDNo", timer, s6, 1, 7);
        rad("6 IDYes", 6, "IDYes", timer, s6, 2, 7);
        // An unknown set number falls back to the Ok-only layout of set 0.
        rad("unknown set", 9, "IDNo", ok, s0, 2, 1);
        // Name matching is case-sensitive, so "idno" does not pick answer 7 and set 4 keeps slot
        // 1.
        rad("name is exact", 4, "idno", jaNei, s4, 1, 7);
    }
    void knappesett()
    {
        QFETCH(int, sett);
        QFETCH(QString, navn);
        QFETCH(QStringList, tekster);
        QFETCH(QList<int>, svar);
        QFETCH(int, navngitt);
        QFETCH(int, trygt);
        const Knappesett k = Knappesett::lag(sett, navn);
        for (int plass = 0; plass < 3; ++plass) {
            QCOMPARE(k.knapper[plass].tekst, tekster[plass]);
            QCOMPARE(k.knapper[plass].svar, svar[plass]);
            QCOMPARE(k.knapper[plass].synlig(), svar[plass] != 0);
        }
        QCOMPARE(k.navngitt, navngitt);
        // For every set the default button is visible and tryggSvar is one of the set's answers.
        QVERIFY(k.navngittKnapp().synlig());
        QCOMPARE(k.tryggSvar, trygt);
        QVERIFY(k.harSvar(trygt));
    }

    void countdownShowsSecondsLeftAndEnds()
    {
        // Three seconds show as "(3)". Each tikk takes one away, and only the tick that reaches 0
        // returns true.
        Nedtelling n(3, QStringLiteral("Ok"));
        QVERIFY(n.aktiv());
        QCOMPARE(n.knappetekst(), QStringLiteral("Ok (3)"));
        QVERIFY(!n.tikk());
        QCOMPARE(n.knappetekst(), QStringLiteral("Ok (2)"));
        QVERIFY(!n.tikk());
        QVERIFY(n.tikk());
        QVERIFY(n.ferdig());
        QCOMPARE(n.knappetekst(), QStringLiteral("Ok (0)"));
        QVERIFY(!n.tikk()); // pressed once only

        // Zero or negative seconds give no countdown: the text stays plain and no tick ever fires.
        for (int sekunder : {0, -5}) {
            Nedtelling av(sekunder, QStringLiteral("Ja"));
            QVERIFY(!av.aktiv());
            QVERIFY(!av.tikk());
            QCOMPARE(av.knappetekst(), QStringLiteral("Ja"));
        }
    }

    void scriptedAnswersFromQueue()
    {
        SkriptedeMeldinger skript;
        // SvarNei answers the first message. SvarJa, next in the queue, is not offered by set 1,
        // so it is counted as invalid and that message gets SvarAvbryt. The third message finds
        // the queue empty, is counted as unanswered and also gets SvarAvbryt.
        skript.svar(SvarNei);
        skript.svar(SvarJa); // not offered by set 1
        QCOMPARE(skript.visMelding({QStringLiteral("Slette?"), QStringLiteral("Slett"), 4, QStringLiteral("IDYes"), 0}),
                 int(SvarNei));
        QCOMPARE(skript.visMelding({QStringLiteral("Lagre?"), QString(), 1, QString(), 0}), int(SvarAvbryt));
        QCOMPARE(skript.ugyldigeSvar(), 1);
        QCOMPARE(skript.visMelding({QStringLiteral("Igjen?"), QString(), 3, QString(), 0}), int(SvarAvbryt));
        QCOMPARE(skript.ubesvarte(), 1);
        QCOMPARE(skript.viste().size(), 3);
        // The title passed with the message is kept in the record.
        QCOMPARE(skript.viste().front().tittel, QStringLiteral("Slett"));
    }

    void visMeldingGoesThroughInstalledService()
    {
        SkriptedeMeldinger skript;
        {
            MidlertidigMeldingstjeneste installert(skript);
            skript.svar(SvarJa);
            // VisMelding passes the text, title, set, default name and seconds unchanged into one
            // Melding.
            QCOMPARE(VisMelding(QStringLiteral("Avslutte?"), QStringLiteral("Tiltak"), 4, QStringLiteral("IDNo"), 31),
                     int(SvarJa));
            QCOMPARE(skript.viste().size(), 1);
            const Melding &m = skript.viste().front();
            QCOMPARE(m.tekst, QStringLiteral("Avslutte?"));
            QCOMPARE(m.knapper, 4);
            QCOMPARE(m.standardKnapp, QStringLiteral("IDNo"));
            QCOMPARE(m.sekunder, 31);
        }
        // Once the block ends the script is no longer installed, so a later VisMelding does not
        // reach it.
        QVERIFY(&meldingstjeneste() != &skript);
        VisMelding(QStringLiteral("uten vindu"), QString());
        QCOMPARE(skript.viste().size(), 1);
    }

    // Without a window nobody can answer: a countdown question takes its
    // named button as it would have by itself, others the cautious answer.
    void withoutWindowAnswersAsNobodyPressed()
    {
        UtenVinduMeldinger uten;
        // Set 4 without seconds gives SvarNei even though IDYes is named. With 11 seconds it gives
        // SvarJa, the named button, and set 2 gives SvarAbort.
        QCOMPARE(uten.visMelding({QStringLiteral("Slette?"), QString(), 4, QStringLiteral("IDYes"), 0}), int(SvarNei));
        QCOMPARE(uten.visMelding({QStringLiteral("Logg ut?"), QString(), 4, QStringLiteral("IDYes"), 11}), int(SvarJa));
        QCOMPARE(uten.visMelding({QStringLiteral("Feil"), QString(), 2, QStringLiteral("IDRetry"), 0}), int(SvarAbort));
    }

    void visFeilkode_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("vist");
        QTest::addColumn<bool>("logget");
        // Type 1 is silent, type 2 is only shown, and type 3 is shown and logged; the unknown type
        // 0 behaves like type 3.
        QTest::newRow("silent") << 1 << false << false;
        QTest::newRow("shown") << 2 << true << false;
        QTest::newRow("shown and logged") << 3 << true << true;
        QTest::newRow("other type") << 0 << true << true;
    }
    void visFeilkode()
    {
        QFETCH(int, type);
        QFETCH(bool, vist);
        QFETCH(bool, logget);
        QTemporaryDir tmp;
        const TProg lagret = prog();
        prog().Mappe = tmp.path() + QLatin1Char('/');
        prog().Loggfil = QStringLiteral("Tiltak.log");
        // Log level 3 in a temporary folder, so a logged error lands in a file the test can read.
        prog().LoggNiva = 3;
        SkriptedeMeldinger skript;
        {
            MidlertidigMeldingstjeneste installert(skript);
            VisFeilkode(type, 17, QStringLiteral("Finner ikke datamappen"));
        }
        prog() = lagret;
        // The shown text is "Feilkode", the code, a colon and the message. In the log it is
        // preceded by "!!! " and followed directly by "!!!".
        const QString tekst = QStringLiteral("Feilkode 17: Finner ikke datamappen");
        QCOMPARE(skript.feil(), vist ? QStringList {tekst} : QStringList());
        QFile logg(tmp.filePath(QStringLiteral("Tiltak.log")));
        // An empty string results when the log file cannot be opened.
        const QString innhold = logg.open(QIODevice::ReadOnly) ? QString::fromUtf8(logg.readAll()) : QString();
        QCOMPARE(innhold.contains(QStringLiteral("!!! ") + tekst + QStringLiteral("!!!")), logget);
    }
};

QTEST_GUILESS_MAIN(TestMeldingstjeneste)
#include "tst_meldingstjeneste.moc"
