/*
 * Checks which module-menu buttons come out active and which of the groups System, Oppsett and
 * Standard show for a given set of access rules. Each data row turns a list of TTilgang rules into
 * TilgangsRegler and has Modulmeny::beregn compute the menu. It then compares the texts of the
 * active buttons, in menu order, with the expected list. The three groups are packed as characters
 * of 1 or 0, and the Rapporter button must agree with visRapporter.
 */
#include "shell/modulmeny.h"

#include "access/tilgangsregler.h"

#include <QtTest>

namespace {

TTilgang regel(const char *modul, bool vis)
{
    TTilgang t;
    t.Modul = modul;
    t.Vis = vis;
    return t;
}

// Keeps the order of knapper(), so each expected list below has to follow the menu's order, not
// just hold the right texts.
QStringList aktive(const Modulmeny &m)
{
    QStringList a;
    for (const Modulmeny::Knapp &k : m.knapper()) {
        if (k.aktiv)
            a << k.tekst;
    }
    return a;
}

}

class TestModulmeny : public QObject
{
    Q_OBJECT

private slots:
    void grupper_data()
    {
        QTest::addColumn<QList<TTilgang>>("regler");
        QTest::addColumn<QStringList>("aktive");
        QTest::addColumn<QString>("synlige"); // System, Oppsett, Standard as 1/0

        // These two buttons are active in every row, even with no rule at all, and with nothing
        // granted only the Standard group shows.
        const QStringList evaluering {"Evalueringer", "Oppslagsverdier"};
        QTest::newRow("nothing granted") << QList<TTilgang>() << evaluering << "001";
        QTest::newRow("everything") << QList<TTilgang>({regel("-1", true)})
                                    << QStringList({"Brukere", "Tilganger", "Oppdatering", "Backup", "Rydd database",
                                                    "Bedriften", "Avdelinger", "Tiltaksordninger", "Stilsett",
                                                    "Dokumentmaler", "Tekstmaler", "Evalueringer", "Oppslagsverdier",
                                                    "Rapportbygger", "Kontakter", "Personale", QString::fromUtf8("Timeføring"),
                                                    "Oppgaver", "Rapporter", "Grupper"})
                                    << "111";
        QTest::newRow("only users") << QList<TTilgang>({regel("SBR", true)})
                                    << QStringList({"Brukere", "Evalueringer", "Oppslagsverdier"}) << "100";
        QTest::newRow("only cleanup still shows System")
            << QList<TTilgang>({regel("ODB", true)}) << QStringList({"Rydd database", "Evalueringer", "Oppslagsverdier"})
            << "100";
        QTest::newRow("only participants") << QList<TTilgang>({regel("SDT", true)})
                                           << QStringList({"Evalueringer", "Oppslagsverdier", "Personale"}) << "001";
        // Rules with Vis false after "-1" take single buttons away again: VKO removes Kontakter
        // and SBR removes Brukere, while all three groups still show.
        QTest::newRow("module denied under all-modules")
            << QList<TTilgang>({regel("-1", true), regel("VKO", false), regel("SBR", false)})
            << QStringList({"Tilganger", "Oppdatering", "Backup", "Rydd database", "Bedriften", "Avdelinger",
                            "Tiltaksordninger", "Stilsett", "Dokumentmaler", "Tekstmaler", "Evalueringer",
                            "Oppslagsverdier", "Rapportbygger", "Personale", QString::fromUtf8("Timeføring"), "Oppgaver",
                            "Rapporter", "Grupper"})
            << "111";
    }

    void grupper()
    {
        QFETCH(QList<TTilgang>, regler);
        QFETCH(QString, synlige);
        TilgangsRegler r(regler, 3, 7);
        const Modulmeny m = Modulmeny::beregn(r);
        QTEST(aktive(m), "aktive");
        // For example synlige "100" expects System shown and Oppsett and Standard hidden.
        QCOMPARE(m.gruppeSynlig("System"), synlige.at(0) == '1');
        QCOMPARE(m.gruppeSynlig("Oppsett"), synlige.at(1) == '1');
        QCOMPARE(m.gruppeSynlig("Standard"), synlige.at(2) == '1');
        QCOMPARE(m.visRapporter(), m.aktiv("Rapporter"));
        // The menu never changes the rights of the screen shown.
        QCOMPARE(r.aktivTilgang(), AktivTilgang());
    }

    void bareAndreGrupperSkjulerStandard()
    {
        // VAD alone shows Oppsett and hides Standard, whereas granting nothing at all leaves
        // Standard shown.
        const Modulmeny m = Modulmeny::beregn(TilgangsRegler({regel("VAD", true)}, 3, 7));
        QVERIFY(!m.gruppeSynlig("Standard") && m.gruppeSynlig("Oppsett") && !m.gruppeSynlig("System"));
    }
};

QTEST_GUILESS_MAIN(TestModulmeny)
#include "tst_modulmeny.moc"
