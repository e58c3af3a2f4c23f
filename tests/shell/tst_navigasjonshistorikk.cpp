/*
 * Drives Navigasjonshistorikk through scripted sequences of recorded screens and back and forward
 * steps. It then checks the shown entry, whether back and forward are possible, and the codes
 * offered in each list. The history is a ring of 50 positions numbered 1 to 50, where forrige and
 * neste wrap around, so recording a 51st entry overwrites the oldest. Positions returned by
 * tilbakeListe and fremListe are turned into comma-joined codes so each row can compare them as
 * one string.
 */
#include "shell/navigasjonshistorikk.h"

#include <QtTest>

namespace {

// Runs a script of steps: a code records it, "<" steps back and ">" forward
// when allowed (as after the screen was shown), "*N" records K1 ... KN, and
// "<*N" / ">*N" repeat a step N times.
void kjorSkript(Navigasjonshistorikk &h, const QString &skript)
{
    // Counts across every "*N" step in a script, so "*3 *2" would record K1 to K5 rather than
    // start again at K1.
    int teller = 0;
    for (const QString &steg : skript.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool tilbake = steg.startsWith(QLatin1Char('<'));
        const bool frem = steg.startsWith(QLatin1Char('>'));
        if (tilbake || frem) {
            const int ganger = steg.size() > 2 ? steg.mid(2).toInt() : 1;
            for (int i = 0; i < ganger; ++i) {
                // Steps that are not allowed are skipped, so "<*60" simply stops at the oldest
                // reachable entry.
                if (tilbake && h.kanGaTilbake())
                    h.settPos(Navigasjonshistorikk::forrige(h.pos()));
                else if (frem && h.kanGaFrem())
                    h.settPos(Navigasjonshistorikk::neste(h.pos()));
            }
        } else if (steg.startsWith(QLatin1Char('*'))) {
            const int antall = steg.mid(1).toInt();
            for (int i = 0; i < antall; ++i) {
                THistorikkRec r;
                r.Kode = QStringLiteral("K%1").arg(++teller);
                h.leggTil(r);
            }
        } else {
            THistorikkRec r;
            r.Kode = steg;
            h.leggTil(r);
        }
    }
}

QString koder(const Navigasjonshistorikk &h, const QList<int> &posisjoner)
{
    QStringList k;
    for (int p : posisjoner)
        k << h.rad(p).Kode;
    return k.join(QLatin1Char(','));
}

// Lists codes from fra to til in either direction: rekke(29, 10) gives K29,K28,...,K10, the 20
// entries the back list holds after 30 recordings.
QString rekke(int fra, int til)
{
    QStringList k;
    for (int i = fra; fra <= til ? i <= til : i >= til; fra <= til ? ++i : --i)
        k << QStringLiteral("K%1").arg(i);
    return k.join(QLatin1Char(','));
}

}

class TestNavigasjonshistorikk : public QObject
{
    Q_OBJECT

private slots:
    void skript_data()
    {
        QTest::addColumn<QString>("skript");
        QTest::addColumn<QString>("vist");
        QTest::addColumn<bool>("tilbake");
        QTest::addColumn<bool>("frem");
        QTest::addColumn<QString>("tilbakeListe");
        QTest::addColumn<QString>("fremListe");

        QTest::newRow("nothing yet") << "" << "" << false << false << "" << "";
        QTest::newRow("back at start") << "<" << "" << false << false << "" << "";
        QTest::newRow("one screen") << "SDT:Id=1" << "SDT:Id=1" << false << false << "" << "";
        QTest::newRow("back from the only screen") << "SDT:Id=1 <" << "SDT:Id=1" << false << false << "" << "";
        // Recording the shown code and filter again adds no entry, whereas "A B A" below adds A a
        // second time since B came between.
        QTest::newRow("same code and filter twice")
            << "SDT:Id=1 SDT:Id=1" << "SDT:Id=1" << false << false << "" << "";
        QTest::newRow("another filter")
            << "SDT:Id=1 SDT:Id=2" << "SDT:Id=2" << true << false << "SDT:Id=1" << "";
        QTest::newRow("same again after another") << "A B A" << "A" << true << false << "B,A" << "";
        QTest::newRow("back") << "A B C <" << "B" << true << true << "A" << "C";
        QTest::newRow("back to the first") << "A B C < <" << "A" << false << true << "" << "B,C";
        QTest::newRow("back and forward") << "A B C < < > >" << "C" << true << false << "B,A" << "";
        QTest::newRow("forward at the newest") << "A B >" << "B" << true << false << "A" << "";
        QTest::newRow("back then new clears forward")
            << "A B C < < D" << "D" << true << false << "A" << "";
        // Recording the code already shown keeps the forward entries, unlike recording a new code
        // such as D in the row above.
        QTest::newRow("back then the shown screen again keeps forward")
            << "A B C < B" << "B" << true << true << "A" << "C";

        // Back lists the newest 20.
        QTest::newRow("30 recorded") << "*30" << "K30" << true << false << rekke(29, 10) << "";
        // The ring of 50: the 51st overwrites the oldest, and back stops one
        // short of the newest.
        QTest::newRow("51 recorded") << "*51" << "K51" << true << false << rekke(50, 31) << "";
        // K1 was overwritten by K51, so going back ends at K2, and the forward list shows the next
        // 20 codes, K3 to K22.
        QTest::newRow("51 recorded, all the way back")
            << "*51 <*60" << "K2" << false << true << "" << rekke(3, 22);
        QTest::newRow("51 recorded, back and forward again")
            << "*51 <*49 >*60" << "K51" << true << false << rekke(50, 31) << "";
        QTest::newRow("50 recorded, all the way back") << "*50 <*60" << "K1" << false << true << "" << rekke(2, 21);
        // From K2 the forward list ends at K5, the newest, instead of running on into the unused
        // positions of the ring.
        QTest::newRow("forward list stops at the newest") << "*5 <*3" << "K2" << true << true << "K1" << "K3,K4,K5";
    }

    void skript()
    {
        QFETCH(QString, skript);
        Navigasjonshistorikk h;
        kjorSkript(h, skript);
        QTEST(h.rad(h.pos()).Kode, "vist");
        QTEST(h.kanGaTilbake(), "tilbake");
        QTEST(h.kanGaFrem(), "frem");
        QTEST(koder(h, h.tilbakeListe()), "tilbakeListe");
        QTEST(koder(h, h.fremListe()), "fremListe");
    }

    void ringen()
    {
        QCOMPARE(Navigasjonshistorikk::forrige(1), 50);
        QCOMPARE(Navigasjonshistorikk::neste(50), 1);
        Navigasjonshistorikk h;
        kjorSkript(h, QStringLiteral("*51"));
        // The 51st entry took position 1 after neste(50) wrapped round, and position 2 still holds
        // K2.
        QCOMPARE(h.pos(), 1);
        QCOMPARE(h.siste(), 1);
        QCOMPARE(h.rad(1).Kode, QStringLiteral("K51"));
        QCOMPARE(h.rad(2).Kode, QStringLiteral("K2"));
        // Positions outside the ring and empty entries cannot become current.
        Navigasjonshistorikk tom;
        // An empty history refuses to make position 3 current and stays at 0, and positions 0 and
        // 51 outside the ring read as empty entries.
        tom.settPos(3);
        QCOMPARE(tom.pos(), 0);
        QVERIFY(tom.rad(51).tom() && tom.rad(0).tom());
    }
};

QTEST_GUILESS_MAIN(TestNavigasjonshistorikk)
#include "tst_navigasjonshistorikk.moc"
