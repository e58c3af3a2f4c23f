/*
 * Tests TilgangsRegler through Qt data-driven slots. Each _data slot builds rule lists with regel
 * or merketRegel, and its paired slot builds a TilgangsRegler for department 3 and staff row 7,
 * then compares harTilgang, HentTilgang, serAlle and aktivTilgang with the expected values. In
 * these rules the module "-1" stands for all modules, -1 for any department or owner, and -2 for
 * the user's own; in a request, -2 asks as the user and -3 means no department. passOrder makes
 * repeated lookups and removes each winning rule, which shows the order in which rules are
 * preferred.
 */
#include "access/tilgangsregler.h"

#include <QtTest>

// These registrations let TTilgang lists and AktivTilgang values be stored in QTest data columns
// and read back with QFETCH.
Q_DECLARE_METATYPE(TTilgang)
Q_DECLARE_METATYPE(AktivTilgang)

namespace {

// The user of these tests: department 3, staff row 7.
constexpr int EgenAvdeling = 3;
constexpr int EgenPerson = 7;

// Only module, department, owner and Vis are set here; every other flag keeps TTilgang's default.
// The bruk rows expect Ny, Slett and Rediger to start false and the five detail flags to start
// true.
TTilgang regel(const QString &modul, int avdeling, int eier, bool vis)
{
    TTilgang t;
    t.Modul = modul;
    t.Avdeling = avdeling;
    t.Eier = eier;
    t.Vis = vis;
    return t;
}

// A rule that says which one it is through its Ny/Slett/Rediger flags.
TTilgang merketRegel(const QString &modul, int avdeling, int eier, int merke)
{
    // Vis is always true, so the rule can win a lookup; the mark is stored as bits. For example,
    // mark 6 gives Ny false, Slett true and Rediger true.
    TTilgang t = regel(modul, avdeling, eier, true);
    t.Ny = merke & 1;
    t.Slett = merke & 2;
    t.Rediger = merke & 4;
    return t;
}

// Reads the mark back from the applied rights, so a test can tell which rule a lookup chose. Slett
// and Rediger applied, without Ny, give 2|4 = 6.
int merke(const AktivTilgang &a)
{
    return (a.Ny ? 1 : 0) | (a.Slett ? 2 : 0) | (a.Rediger ? 4 : 0);
}

// The arguments follow the member order of AktivTilgang that the brace initialisation uses: Vis,
// Ny, Slett, Rediger and then the five detail flags.
AktivTilgang flagg(bool vis, bool ny, bool slett, bool rediger, bool logg, bool tiltak, bool bakgrunn, bool diagnose, bool fraver)
{
    return {vis, ny, slett, rediger, logg, tiltak, bakgrunn, diagnose, fraver};
}

}

namespace QTest {
// With this specialisation, a failed QCOMPARE on AktivTilgang prints all nine flags. qstrdup
// returns a heap copy because QTest frees the returned buffer itself.
template<>
char *toString(const AktivTilgang &a)
{
    const QString s = QStringLiteral("Vis=%1 Ny=%2 Slett=%3 Rediger=%4 Logg=%5 Tiltak=%6 Bakgrunn=%7 Diagnose=%8 Fraver=%9")
                          .arg(a.Vis).arg(a.Ny).arg(a.Slett).arg(a.Rediger).arg(a.Logg).arg(a.Tiltak).arg(a.Bakgrunn).arg(a.Diagnose).arg(a.Fraver);
    return qstrdup(s.toUtf8().constData());
}
}

class TestTilgangsRegler : public QObject
{
    Q_OBJECT

private slots:
    // The expected keys are the last two characters of the code, after any ':' filter is cut off,
    // spaces are trimmed and letters are upper-cased. That is why "SDT", "VDT" and "ODT" all share
    // the key "DT".
    void modulNokkel_data()
    {
        QTest::addColumn<QString>("kode");
        QTest::addColumn<QString>("nokkel");
        QTest::newRow("list") << "VDT" << "DT";
        QTest::newRow("record filter cut off") << "SDT:Id=5" << "DT";
        QTest::newRow("empty filter") << "SDT:" << "DT";
        QTest::newRow("padded and lower case") << " sdt " << "DT";
        QTest::newRow("report code") << "R001" << "01";
        QTest::newRow("empty") << "" << "";
    }
    void modulNokkel()
    {
        QFETCH(QString, kode);
        QFETCH(QString, nokkel);
        QCOMPARE(TilgangsRegler::modulNokkel(kode), nokkel);
    }

    void hentTilgang_data()
    {
        QTest::addColumn<QList<TTilgang>>("regler");
        QTest::addColumn<QString>("modul");
        QTest::addColumn<int>("avdeling");
        QTest::addColumn<int>("eier");
        QTest::addColumn<bool>("vis");

        // The rule applies to any department but only to the user's own records. A request passes
        // if it names the user's own records (-2) or staff row 7 directly.
        const QList<TTilgang> egnePoster{regel("SDT", -1, -2, true)};
        QTest::newRow("own records: own request, list of the module") << egnePoster << "VDT" << -2 << -2 << true;
        QTest::newRow("own records: someone else's record") << egnePoster << "VDT" << 5 << 8 << false;
        // Department 5 still passes, because the rule's department -1 accepts any department; only
        // the owner has to be the user.
        QTest::newRow("own records: own record in any department") << egnePoster << "VDT" << 5 << EgenPerson << true;
        QTest::newRow("own records: other module") << egnePoster << "VKO" << -2 << -2 << false;
        QTest::newRow("form code with record filter") << egnePoster << "SDT:Id=5" << -2 << -2 << true;

        // The owner is open, but the department must be the user's department 3. Neither another
        // department (4) nor no department (-3) passes.
        const QList<TTilgang> egenAvdeling{regel("SDT", -2, -1, true)};
        QTest::newRow("own department: in it") << egenAvdeling << "VDT" << EgenAvdeling << 99 << true;
        QTest::newRow("own department: another one") << egenAvdeling << "VDT" << 4 << 99 << false;
        QTest::newRow("own department: no department") << egenAvdeling << "VDT" << -3 << 99 << false;

        // The module "-1" matches every key. With department and owner also at -1, even a request
        // with no department and no owner passes.
        const QList<TTilgang> alle{regel("-1", -1, -1, true)};
        QTest::newRow("all modules: any module") << alle << "SKO" << 4 << 99 << true;
        QTest::newRow("all modules: no department, no owner") << alle << "VDT" << -3 << -3 << true;
        QTest::newRow("all modules written padded") << QList<TTilgang>{regel("-1 ", -1, -1, true)} << "SKO" << -2 << -2 << true;

        // A rule for the module's own key is preferred over the all-modules rule, whatever the row
        // order. So the module rule's Vis decides here, whether it grants or denies.
        QTest::newRow("module rule denies before all-modules grants")
            << QList<TTilgang>{regel("-1", -1, -1, true), regel("SDT", -1, -1, false)} << "SDT" << -2 << -2 << false;
        QTest::newRow("module rule grants before all-modules denies")
            << QList<TTilgang>{regel("-1", -1, -1, false), regel("SDT", -1, -2, true)} << "ODT" << -2 << -2 << true;
        QTest::newRow("all-modules rule still governs other modules")
            << QList<TTilgang>{regel("-1", -1, -1, true), regel("SDT", -1, -1, false)} << "VKO" << -2 << -2 << true;

        // "SDT" and "VDT" share the key "DT" and are equally exact, so the rule listed first
        // decides the request for "ODT".
        QTest::newRow("equally exact: earlier row wins (grant first)")
            << QList<TTilgang>{regel("SDT", -1, -1, true), regel("VDT", -1, -1, false)} << "ODT" << -2 << -2 << true;
        QTest::newRow("equally exact: earlier row wins (deny first)")
            << QList<TTilgang>{regel("VDT", -1, -1, false), regel("SDT", -1, -1, true)} << "ODT" << -2 << -2 << false;

        QTest::newRow("no rules") << QList<TTilgang>{} << "VDT" << -2 << -2 << false;
        // An empty code yields an empty key, which matches no module rule.
        QTest::newRow("code too short names no module")
            << QList<TTilgang>{regel("SDT", -1, -1, true)} << "" << -2 << -2 << false;
    }
    // harTilgang and both forms of HentTilgang must agree. HentTilgang's last argument decides
    // whether the matched rule's flags become the active rights.
    void hentTilgang()
    {
        QFETCH(QList<TTilgang>, regler);
        QFETCH(QString, modul);
        QFETCH(int, avdeling);
        QFETCH(int, eier);
        QFETCH(bool, vis);

        TilgangsRegler t(regler, EgenAvdeling, EgenPerson);
        QCOMPARE(t.harTilgang(modul, avdeling, eier), vis);
        QCOMPARE(t.HentTilgang(modul, avdeling, eier, false), vis);
        QCOMPARE(t.aktivTilgang(), AktivTilgang{}); // a plain lookup applies nothing
        QCOMPARE(t.HentTilgang(modul, avdeling, eier, true), vis);
        // After an apply, the active Vis equals the answer, even when access is denied.
        QCOMPARE(t.aktivTilgang().Vis, vis);
    }

    // serAlle may only say yes when every department and owner passes:
    // checked against harTilgang over departments and owners of every kind.
    void serAlle_data()
    {
        QTest::addColumn<QList<TTilgang>>("regler");
        QTest::addColumn<QString>("modul");
        QTest::addColumn<bool>("alle");

        // The module rule's key "DT" covers "VDT", so a rule open in department and owner is
        // enough for yes.
        QTest::newRow("all modules, all") << QList<TTilgang>{regel("-1", -1, -1, true)} << "VDT" << true;
        QTest::newRow("module rule, all") << QList<TTilgang>{regel("SDT", -1, -1, true)} << "VDT" << true;
        QTest::newRow("other module's rule") << QList<TTilgang>{regel("SKO", -1, -1, true)} << "VDT" << false;
        QTest::newRow("own department only") << QList<TTilgang>{regel("SDT", -2, -1, true)} << "VDT" << false;
        QTest::newRow("own records only") << QList<TTilgang>{regel("SDT", -1, -2, true)} << "VDT" << false;
        // Any denying rule under the same key, or under all modules, makes the expected answer no.
        // That holds even when it names only one department or one owner.
        QTest::newRow("all, but one department denied")
            << QList<TTilgang>{regel("SDT", -1, -1, true), regel("SDT", 4, -1, false)} << "VDT" << false;
        QTest::newRow("all, but one owner denied by all modules")
            << QList<TTilgang>{regel("SDT", -1, -1, true), regel("-1", -1, 8, false)} << "VDT" << false;
        QTest::newRow("module denies over all modules")
            << QList<TTilgang>{regel("-1", -1, -1, true), regel("SDT", -1, -1, false)} << "VDT" << false;
        // A denial filed under another key does not weaken the all-modules grant for "DT".
        QTest::newRow("a denial for another module does not count")
            << QList<TTilgang>{regel("-1", -1, -1, true), regel("SKO", -1, -1, false)} << "VDT" << true;
        // The record filter is cut off before the key is taken, so "SDT:Id=5" is judged by the
        // rules for "DT".
        QTest::newRow("extra grants keep it") << QList<TTilgang>{regel("SDT", -1, -1, true), regel("SDT", 4, 8, true)}
                                              << "SDT:Id=5" << true;
        QTest::newRow("no rules") << QList<TTilgang>{} << "VDT" << false;
    }
    void serAlle()
    {
        QFETCH(QList<TTilgang>, regler);
        QFETCH(QString, modul);
        QFETCH(bool, alle);

        const TilgangsRegler t(regler, EgenAvdeling, EgenPerson);
        QCOMPARE(t.serAlle(modul), alle);
        // When serAlle says yes, 36 department/owner pairs are cross-checked with harTilgang: own,
        // any and none, the user's own values, and strangers such as 4/8 and 99/200.
        if (alle) {
            for (const int avdeling : {-3, -2, -1, EgenAvdeling, 4, 99})
                for (const int eier : {-3, -2, -1, EgenPerson, 8, 200})
                    QVERIFY2(t.harTilgang(modul, avdeling, eier), qPrintable(QStringLiteral("%1/%2").arg(avdeling).arg(eier)));
        }
    }

    // The rules are written least exact first, so row order would pick them
    // the other way round; each lookup must take the most exact one left.
    void passOrder_data()
    {
        QTest::addColumn<int>("eier");
        QTest::addColumn<int>("avdeling");
        // The request is made once with -2/-2 and once with the user's actual values (row 7,
        // department 3); both must rank the rules the same way.
        QTest::newRow("own request") << -2 << -2;
        QTest::newRow("explicit own values") << EgenPerson << EgenAvdeling;
    }
    void passOrder()
    {
        QFETCH(int, eier);
        QFETCH(int, avdeling);
        QList<TTilgang> regler{
            merketRegel("-1", -2, -2, 7),
            merketRegel("-1", -1, -1, 6),
            merketRegel("SDT", -1, -1, 1),
            merketRegel("SDT", -1, -2, 2),
            merketRegel("SDT", -2, -1, 3),
            merketRegel("SDT", -2, -2, 4),
            merketRegel("-1", -1, -2, 5),
        };
        // Module rules by exactness (both, department, owner, neither), then the same for all modules.
        const QList<int> forventet{4, 3, 2, 1, 7, 5, 6};
        // Each pass starts from a fresh TilgangsRegler over the remaining rules, applies the
        // lookup and reads the winner's mark. It then removes that rule, so the next pass must
        // pick the next most exact one. The first winner is mark 4 (SDT, -2, -2), although it is
        // listed sixth.
        for (int ventet : forventet) {
            TilgangsRegler t(regler, EgenAvdeling, EgenPerson);
            QVERIFY(t.HentTilgang("VDT", avdeling, eier, true));
            QCOMPARE(merke(t.aktivTilgang()), ventet);
            // Each mark occurs once, so each pass removes exactly one rule. The brace list fills
            // only Vis, Ny, Slett and Rediger, which are all that merke reads.
            regler.removeIf([&](const TTilgang &r) { return merke(AktivTilgang{true, r.Ny, r.Slett, r.Rediger}) == ventet; });
        }
        // All seven rules must have won in turn, so none could be shadowed by a rule removed
        // earlier.
        QVERIFY(regler.isEmpty());
    }

    void everyRuleTakesPart()
    {
        // Far more rules than the old fixed table held; the last one must still count.
        QList<TTilgang> regler;
        // The codes run from "S10" to "S39", so the last rule has the key "39". A lookup for "S39"
        // passes only if the 30th rule is consulted.
        for (int i = 0; i < 30; ++i)
            regler.append(regel(QStringLiteral("S%1").arg(10 + i), -1, -1, true));
        regler.append(regel("SDT", -1, -2, true));
        TilgangsRegler t(regler, EgenAvdeling, EgenPerson);
        QVERIFY(t.HentTilgang("S39", -2, -2, false));
        // The 31st rule grants only the user's own records: owner 7 passes in department 5, and
        // owner 8 is denied.
        QVERIFY(t.HentTilgang("VDT", 5, EgenPerson, false));
        QVERIFY(!t.HentTilgang("VDT", 5, 8, false));
        QCOMPARE(t.regler().size(), 31);
    }

    void ownValuesSubstitutedOnlyWhenCompared()
    {
        // A rule that holds -2 for both department and owner checks whether the user's values are
        // substituted at comparison time or stored in the rule.
        const QList<TTilgang> regler{regel("SDT", -2, -2, true)};
        TilgangsRegler t(regler, EgenAvdeling, EgenPerson);
        QVERIFY(t.HentTilgang("SDT", EgenAvdeling, EgenPerson, true));
        QVERIFY(t.HentTilgang("SDT", -2, -2, true));
        // The stored rule keeps -2, so the list returned by regler() still means "own" to whoever
        // loads it next.
        QCOMPARE(t.regler()[0].Avdeling, -2);
        QCOMPARE(t.regler()[0].Eier, -2);

        // The same loaded rules mean the other user's own records for another user.
        TilgangsRegler annen(t.regler(), 4, 8);
        // Given the same list, user 4/8 is denied department 3 and row 7 but granted 4/8, because
        // -2 now resolves to that user.
        QVERIFY(!annen.harTilgang("SDT", EgenAvdeling, EgenPerson));
        QVERIFY(annen.harTilgang("SDT", 4, 8));

        // A user of all departments has the department part of an own-department rule everywhere.
        TilgangsRegler alleAvdelinger({regel("SDT", -2, -1, true)}, -1, EgenPerson);
        QVERIFY(alleAvdelinger.harTilgang("SDT", 12, 99));
    }

    void bruk_data()
    {
        QTest::addColumn<QList<TTilgang>>("regler");
        QTest::addColumn<QString>("modul");
        QTest::addColumn<AktivTilgang>("aktiv");

        // A module-key rule supplies all nine flags: the ones set here, and Vis, Slett, Tiltak,
        // Bakgrunn and Fraver at their defaults.
        TTilgang modul = regel("SDT", -1, -1, true);
        modul.Ny = true;
        modul.Rediger = true;
        modul.Logg = false;
        modul.Diagnose = false;
        QTest::newRow("module rule: all nine from the rule")
            << QList<TTilgang>{modul} << "SDT" << flagg(true, true, false, true, false, true, true, false, true);

        // Only the four module rights come from an all-modules rule. The five detail flags are
        // expected to be true, even though this rule sets them all to false.
        TTilgang alle = regel("-1", -1, -1, true);
        alle.Slett = true;
        alle.Logg = false;
        alle.Tiltak = false;
        alle.Bakgrunn = false;
        alle.Diagnose = false;
        alle.Fraver = false;
        QTest::newRow("all-modules rule: module rights from it, detail rights granted")
            << QList<TTilgang>{alle} << "SKO" << flagg(true, false, true, false, true, true, true, true, true);

        // When no rule matches, apply resets the active rights to a value-initialised
        // AktivTilgang.
        QTest::newRow("no match: nothing") << QList<TTilgang>{modul} << "SKO" << AktivTilgang{};

        // The rule's Vis is false, so the lookup answers no. Its flags are still applied, with
        // Rediger true.
        TTilgang skjult = regel("SDT", -1, -1, false);
        skjult.Rediger = true;
        QTest::newRow("matched rule without Vis still applies its flags")
            << QList<TTilgang>{skjult} << "SDT" << flagg(false, false, false, true, true, true, true, true, true);
    }
    void bruk()
    {
        QFETCH(QList<TTilgang>, regler);
        QFETCH(QString, modul);
        QFETCH(AktivTilgang, aktiv);

        // Start from rights that differ in every flag from a fresh start.
        TilgangsRegler t(regler, EgenAvdeling, EgenPerson);
        // forrige first applies a rule that turns every flag on, as checked below. The next
        // applied lookup must then bring each flag to the expected value, which shows that apply
        // replaces the previous rights rather than merging with them.
        TTilgang full = regel("SZZ", -1, -1, true);
        full.Ny = full.Slett = full.Rediger = true;
        TilgangsRegler forrige(QList<TTilgang>{full} + regler, EgenAvdeling, EgenPerson);
        forrige.HentTilgang("SZZ", -2, -2, true);
        QCOMPARE(forrige.aktivTilgang(), flagg(true, true, true, true, true, true, true, true, true));
        forrige.HentTilgang(modul, -2, -2, true);
        QCOMPARE(forrige.aktivTilgang(), aktiv);

        // t starts fresh; it must reach the same rights as forrige, whatever the previous state.
        t.HentTilgang(modul, -2, -2, true);
        QCOMPARE(t.aktivTilgang(), aktiv);
        // A lookup without apply leaves the current rights as they are.
        t.HentTilgang("SZZ", -2, -2, false);
        QCOMPARE(t.aktivTilgang(), aktiv);
    }
};

QTEST_GUILESS_MAIN(TestTilgangsRegler)
#include "tst_tilgangsregler.moc"
