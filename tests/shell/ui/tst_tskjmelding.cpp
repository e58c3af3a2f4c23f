/*
 * Tests the modal message window TskjMelding and the VinduMeldinger service that shows it, by
 * pressing keys, clicking buttons and ticking a hand-driven tick source. Each test builds a
 * Melding from text, title, button set number, the name of the default button and countdown
 * seconds, then checks the visible buttons, their texts and the result code. HaandTikker counts
 * start and stop calls and emits ticks only when a test asks, so countdowns run without real time
 * passing. The service tests queue their actions with zero-delay timers, so the actions run while
 * visMelding is still waiting for an answer.
 */
#include "shell/ui/tskjmelding.h"
#include "shell/ui/vindumeldinger.h"

#include "foundation/knappesett.h"
#include "foundation/tikkekilde.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

// Ticks when the test says so.
class HaandTikker : public Tikkekilde
{
public:
    // Counts how often the window starts the tick source, so tests can check that it starts on
    // show and not before.
    void start() override { ++starter; }
    void stopp() override { ++stopp_; }
    // Emits one tick on demand, so a test can step a countdown one second at a time.
    void tikkNaa() { emit tikk(); }

    int starter = 0;
    int stopp_ = 0;
};

// Returns null when the active modal widget is not a TskjMelding or no modal window is open.
TskjMelding *aapentVindu()
{
    return qobject_cast<TskjMelding *>(QApplication::activeModalWidget());
}

} // namespace

class TestTskjMelding : public QObject
{
    Q_OBJECT

private slots:
    void buttonsOfEachSet_data()
    {
        QTest::addColumn<int>("sett");
        QTest::addColumn<QString>("navn");
        QTest::addColumn<QStringList>("tekster"); // left, middle, right; "" = hidden
        // The expected result codes when Return or Escape is pressed.
        QTest::addColumn<int>("enterSvar");
        QTest::addColumn<int>("escapeSvar");
        const auto rad = [](const char *n, int sett, const char *navn, const char *v, const char *m, const char *h,
                            int enter, int escape) {
            QTest::newRow(n) << sett << QString::fromLatin1(navn)
                             << QStringList {QString::fromUtf8(v), QString::fromUtf8(m), QString::fromUtf8(h)}
                             << enter << escape;
        };
        rad("0", 0, "IDOk", "", "", "Ok", 1, 1);
        // The named button decides what Return presses, while Escape gives the same answer for
        // every row of a set. Row "1" gives 1 on Return, and row "1 IDCancel" gives 2. Escape
        // gives 2 in both rows.
        rad("1", 1, "", "", "Ok", "Avbryt", 1, 2);
        rad("1 IDCancel", 1, "IDCancel", "", "Ok", "Avbryt", 2, 2);
        rad("2", 2, "", "Avbryt", "Prøv på nytt", "Ignorer", 3, 3);
        rad("2 IDRetry", 2, "IDRetry", "Avbryt", "Prøv på nytt", "Ignorer", 4, 3);
        rad("2 IDIgnore", 2, "IDIgnore", "Avbryt", "Prøv på nytt", "Ignorer", 5, 3);
        rad("3", 3, "", "Ja", "Nei", "Avbryt", 6, 2);
        rad("3 IDNo", 3, "IDNo", "Ja", "Nei", "Avbryt", 7, 2);
        rad("3 IDCancel", 3, "IDCancel", "Ja", "Nei", "Avbryt", 2, 2);
        rad("4 IDOk", 4, "IDOk", "", "Ja", "Nei", 6, 7);
        rad("4 IDNo", 4, "IDNo", "", "Ja", "Nei", 7, 7);
        rad("5", 5, "", "", "Prøv på nytt", "Avbryt", 4, 2);
        rad("5 IDCancel", 5, "IDCancel", "", "Prøv på nytt", "Avbryt", 2, 2);
        rad("6 IDNo", 6, "IDNo", "", "Kun automatiske", "Alle føringer", 7, 7);
        rad("6 IDYes", 6, "IDYes", "", "Kun automatiske", "Alle føringer", 6, 7);
    }
    void buttonsOfEachSet()
    {
        QFETCH(int, sett);
        QFETCH(QString, navn);
        QFETCH(QStringList, tekster);
        QFETCH(int, enterSvar);
        QFETCH(int, escapeSvar);
        const Melding melding {QStringLiteral("Vil du lagre endringene?"), QStringLiteral("Lagre"), sett, navn, 0};
        static const char *const knappenavn[] = {"btnFirst", "btnSecond", "btnThird"};

        // Each key gets a fresh window, because a key press closes the window.
        for (const auto tast : {Qt::Key_Return, Qt::Key_Escape}) {
            TskjMelding vindu(melding, new HaandTikker);
            vindu.show();
            QVERIFY(QTest::qWaitForWindowExposed(&vindu));
            QCOMPARE(vindu.windowTitle(), QStringLiteral("Lagre"));
            QCOMPARE(vindu.findChild<QPlainTextEdit *>()->toPlainText(), QStringLiteral("Vil du lagre endringene?"));
            // Positions 0 to 2 are the left, middle and right buttons. An empty text in the row
            // means that button is hidden.
            for (int plass = 0; plass < 3; ++plass) {
                auto *knapp = vindu.findChild<QPushButton *>(QLatin1StringView(knappenavn[plass]));
                QVERIFY(knapp);
                QCOMPARE(knapp->isVisible(), !tekster[plass].isEmpty());
                if (knapp->isVisible())
                    QCOMPARE(knapp->text(), tekster[plass]);
            }
            QTest::keyClick(&vindu, tast);
            QVERIFY(!vindu.isVisible());
            QCOMPARE(vindu.result(), tast == Qt::Key_Return ? enterSvar : escapeSvar);
        }
    }

    // Set 3 with IDYes as the default: clicking a button gives that button's own code whatever the
    // default is. Left, middle and right give 6, 7 and 2, the same codes as row "3".
    void clickedButtonGivesItsAnswer()
    {
        for (int plass = 0; plass < 3; ++plass) {
            TskjMelding vindu(Melding {QStringLiteral("Slette?"), QString(), 3, QStringLiteral("IDYes"), 0}, new HaandTikker);
            vindu.show();
            QTest::mouseClick(vindu.knapp(plass), Qt::LeftButton);
            QCOMPARE(vindu.result(), QList<int>({6, 7, 2})[plass]);
        }
    }

    // Closing the window gives the same answer as Escape in row "4".
    void closingTheWindowGivesTheCautiousAnswer()
    {
        TskjMelding vindu(Melding {QStringLiteral("Slette?"), QString(), 4, QStringLiteral("IDYes"), 0}, new HaandTikker);
        vindu.show();
        QVERIFY(vindu.close());
        QCOMPARE(vindu.result(), int(SvarNei));
    }

    // The tick source starts only when the window is shown. Ten seconds show "Ok (10)", each tick
    // takes one off the label, and the tenth tick presses the button and stops the source.
    void countdownPressesTheNamedButton()
    {
        auto *tikker = new HaandTikker;
        TskjMelding vindu(Melding {QStringLiteral("Du blir logget ut."), QString(), 0, QString(), 10}, tikker);
        QCOMPARE(tikker->starter, 0);
        vindu.show();
        QCOMPARE(tikker->starter, 1);
        QPushButton *ok = vindu.knapp(Knappesett::Hoyre);
        QCOMPARE(ok->text(), QStringLiteral("Ok (10)"));
        tikker->tikkNaa();
        QCOMPARE(ok->text(), QStringLiteral("Ok (9)"));
        for (int i = 0; i < 8; ++i)
            tikker->tikkNaa();
        QVERIFY(vindu.isVisible());
        QCOMPARE(ok->text(), QStringLiteral("Ok (1)"));
        tikker->tikkNaa();
        QVERIFY(!vindu.isVisible());
        QCOMPARE(vindu.result(), int(SvarOk));
        QVERIFY(tikker->stopp_ >= 1);
    }

    // In set 6, IDYes names the right-hand button, so the count appears there and the middle
    // button keeps its bare text. The second tick answers SvarJa.
    void countdownOnOtherButton()
    {
        auto *tikker = new HaandTikker;
        TskjMelding vindu(Melding {QStringLiteral("Beregne timer?"), QString(), 6, QStringLiteral("IDYes"), 2}, tikker);
        vindu.show();
        QCOMPARE(vindu.knapp(Knappesett::Midtre)->text(), QStringLiteral("Kun automatiske"));
        tikker->tikkNaa();
        QCOMPARE(vindu.knapp(Knappesett::Hoyre)->text(), QStringLiteral("Alle føringer (1)"));
        tikker->tikkNaa();
        QCOMPARE(vindu.result(), int(SvarJa));
    }

    // With zero seconds the source is never started, a tick changes nothing and the label carries
    // no count.
    void noCountdownWithoutSeconds()
    {
        auto *tikker = new HaandTikker;
        TskjMelding vindu(Melding {QStringLiteral("Lagret."), QString(), 0, QString(), 0}, tikker);
        vindu.show();
        QCOMPARE(tikker->starter, 0);
        tikker->tikkNaa();
        QVERIFY(vindu.isVisible());
        QCOMPARE(vindu.knapp(Knappesett::Hoyre)->text(), QStringLiteral("Ok"));
    }

    // The service shows the window modally; a question raised while it is
    // open comes on top, and each keeps its own answer.
    void secondQuestionStacksOnTheFirst()
    {
        QWidget hovedvindu;
        hovedvindu.show();
        VinduMeldinger meldinger(&hovedvindu, [] { return new HaandTikker; });

        int indreSvar = 0;
        bool forsteSynligUnderveis = false;
        QPointer<TskjMelding> forste;
        // Runs inside the first visMelding. It takes the first window, queues the inner step and
        // then raises a second question, which waits until answered.
        QTimer::singleShot(0, this, [&] {
            forste = aapentVindu();
            QVERIFY(forste);
            // Runs inside the second visMelding. It records that the first window is still
            // visible, then presses Return on the second window. In set 4 with IDNo as the
            // default, Return gives SvarNei.
            QTimer::singleShot(0, this, [&] {
                TskjMelding *andre = aapentVindu();
                QVERIFY(andre && andre != forste);
                forsteSynligUnderveis = forste && forste->isVisible();
                QTest::keyClick(andre, Qt::Key_Return);
            });
            indreSvar = meldinger.visMelding({QStringLiteral("Andre"), QString(), 4, QStringLiteral("IDNo"), 0});
            QVERIFY(forste && forste->isVisible());
            // The left button of set 3 is "Ja", so the outer question ends with SvarJa.
            QTest::mouseClick(forste->knapp(Knappesett::Venstre), Qt::LeftButton);
        });
        const int ytreSvar = meldinger.visMelding({QStringLiteral("Første"), QString(), 3, QString(), 0});
        QCOMPARE(indreSvar, int(SvarNei));
        QCOMPARE(ytreSvar, int(SvarJa));
        QVERIFY(forsteSynligUnderveis);
        QVERIFY(!forste); // destroyed after answering
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // The factory makes one tick source for the message. Eleven ticks against eleven seconds press
    // IDYes, the "Ja" button in set 4. The null QPointer at the end shows the tick source was
    // destroyed with the window.
    void serviceCountsDownWithItsTickSource()
    {
        QPointer<HaandTikker> tikker;
        VinduMeldinger meldinger(nullptr, [&] {
            tikker = new HaandTikker;
            return tikker.data();
        });
        QTimer::singleShot(0, this, [&] {
            QVERIFY(tikker);
            for (int i = 0; i < 11; ++i)
                tikker->tikkNaa();
        });
        QCOMPARE(meldinger.visMelding({QStringLiteral("Logges ut"), QString(), 4, QStringLiteral("IDYes"), 11}),
                 int(SvarJa));
        QVERIFY(!tikker);
    }

    void escapeThroughServiceGivesCautiousAnswer()
    {
        VinduMeldinger meldinger(nullptr, [] { return new HaandTikker; });
        // In set 3, Escape gives the "Avbryt" code even though IDYes is the default.
        QTimer::singleShot(0, this, [] { QTest::keyClick(aapentVindu(), Qt::Key_Escape); });
        QCOMPARE(meldinger.visMelding({QStringLiteral("Slette?"), QString(), 3, QStringLiteral("IDYes"), 0}),
                 int(SvarAvbryt));
    }
};

QTEST_MAIN(TestTskjMelding)
#include "tst_tskjmelding.moc"
