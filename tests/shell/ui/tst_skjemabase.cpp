#include "support/skjermmiljo.h"

#include "shell/flytttilsoppel.h"
#include "shell/sporerokt.h"
#include "shell/ui/feltbinding.h"
#include "shell/ui/tskjskjemabase.h"

#include "foundation/datasett.h"
#include "foundation/redigeringssporer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {

// A form on contact groups with one of every kind of control the
// read-only mode must cover, and three pages that count their loads.
class TestSkjema : public TskjSkjemaBase
{
public:
    explicit TestSkjema(SkjermKontekst &k) : TskjSkjemaBase(k, QStringLiteral("skjTestSkjema"))
    {
        QList<Datasettkolonne> kolonner {{QStringLiteral("Tekst"), QStringLiteral("Navn")},
                                         {QStringLiteral("Merknad"), QStringLiteral("Merknad")}};
        kolonner << Soppel::soppelKolonner();
        lagDatasett(Datasettbeskrivelse(QStringLiteral("d_Grupper"), kolonner));
        tekst = leggTil<QLineEdit>("dtxtTekst");
        merknad = leggTil<QPlainTextEdit>("dmemMerknad");
        binding().bindTekst(tekst, QStringLiteral("Tekst"));
        binding().bindMemo(merknad, QStringLiteral("Merknad"));
        avkryss = leggTil<QCheckBox>("chkValg");
        valg = leggTil<QComboBox>("cboValg");
        valg->addItems({"a", "b"});
        rutenett = leggTil<QTableView>("dbgRader");
        rutenett->setEditTriggers(QAbstractItemView::DoubleClicked);
        sok = leggTil<QLineEdit>("txtSok");
        sok->setProperty("alltidAktiv", true);
        leggTilKnapp = leggTil<QPushButton>("btnNy");
        leggTilEndringsknapp(leggTilKnapp);
        sider = leggTil<QTabWidget>("pgSider");
        for (int i = 0; i < 3; ++i)
            sider->addTab(new QWidget, QStringLiteral("Side %1").arg(i));
        registrerSider(sider);
    }

    template<typename T> T *leggTil(const char *navn)
    {
        auto *w = new T(this);
        w->setObjectName(QString::fromLatin1(navn));
        innhold()->addWidget(w);
        return w;
    }

    void oppdater(Oppdatering hva) { Oppdater(hva); }

    QLineEdit *tekst;
    QPlainTextEdit *merknad;
    QCheckBox *avkryss;
    QComboBox *valg;
    QTableView *rutenett;
    QLineEdit *sok;
    QPushButton *leggTilKnapp;
    QTabWidget *sider;
    QList<int> lastet;

protected:
    void lastSide(QTabWidget *, int side) override { lastet << side; }
    void visData() override
    {
        const QString t = sql()->verdi(QStringLiteral("Tekst")).toString();
        settTittel(t.isEmpty() ? QStringLiteral("Gruppe") : QStringLiteral("Gruppe ") + t);
    }
};

int nyGruppe(Skjermmiljo &m, const QString &tekst)
{
    m.kjor(QStringLiteral("INSERT INTO d_Grupper (Tekst, Merknad) VALUES (:t, 'm')"), {{":t", tekst}});
    return m.verdi(QStringLiteral("SELECT Id FROM d_Grupper WHERE Tekst = :t"), {{":t", tekst}}).toInt();
}

AktivTilgang rettigheter(bool rediger)
{
    AktivTilgang a;
    a.Vis = true;
    a.Rediger = rediger;
    return a;
}

}

class TestSkjemabase : public QObject
{
    Q_OBJECT

private slots:
    // Without the edit right nothing on the form can change its data; the
    // controls marked as always active (search) stay usable; the right
    // given back makes everything editable again.
    void skrivebeskyttelse()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int id = nyGruppe(m, QStringLiteral("Nyhetsbrev"));
        TestSkjema s(m.kontekst());
        s.settPostFilter(Postfilter(QStringLiteral("Id"), id));

        for (const bool rediger : {false, true, false}) {
            s.settTilgang(rettigheter(rediger));
            s.oppdater(Oppdatering::LastPaNytt);
            QCOMPARE(s.tekst->isReadOnly(), !rediger);
            QCOMPARE(s.merknad->isReadOnly(), !rediger);
            QCOMPARE(s.avkryss->isEnabled(), rediger);
            QCOMPARE(s.valg->isEnabled(), rediger);
            QCOMPARE(s.rutenett->editTriggers(),
                     rediger ? QAbstractItemView::EditTriggers(QAbstractItemView::DoubleClicked)
                             : QAbstractItemView::EditTriggers(QAbstractItemView::NoEditTriggers));
            QCOMPARE(s.leggTilKnapp->isEnabled(), rediger);
            QVERIFY(!s.sok->isReadOnly());
            QVERIFY(s.tekst->isEnabled());
            QCOMPARE(s.skrivebeskyttet(), !rediger);
        }
        // Typing into a read-only field changes nothing.
        QTest::keyClicks(s.tekst, QStringLiteral("x"));
        QVERIFY(!s.sql()->redigeres());
        // Nor does a write straight to the dataset.
        QVERIFY(!s.sql()->settVerdi(QStringLiteral("Tekst"), QStringLiteral("x")));
        QVERIFY(!s.sql()->redigeres());
        // A box enabled again by mistake still takes no key.
        s.avkryss->setEnabled(true);
        s.valg->setEnabled(true);
        QCOMPARE(s.valg->currentIndex(), 0);
        QTest::keyClick(s.avkryss, Qt::Key_Space);
        QTest::keyClick(s.valg, Qt::Key_Down);
        QVERIFY(!s.avkryss->isChecked());
        QCOMPARE(s.valg->currentIndex(), 0);
    }

    // The record of the code's filter is shown; "Id=0", an unknown Id and a
    // record in the recycle bin show an empty form whose editors are off.
    void postfilter_data()
    {
        QTest::addColumn<QString>("hvilken");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("aktiv");
        QTest::newRow("the record") << "gruppe" << "Nyhetsbrev" << true;
        QTest::newRow("Id=0") << "null" << "" << false;
        QTest::newRow("unknown Id") << "ukjent" << "" << false;
        QTest::newRow("in the recycle bin") << "slettet" << "" << false;
    }
    void postfilter()
    {
        QFETCH(QString, hvilken);
        QFETCH(QString, tekst);
        QFETCH(bool, aktiv);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int gruppe = nyGruppe(m, QStringLiteral("Nyhetsbrev"));
        const int slettet = nyGruppe(m, QStringLiteral("Gammel"));
        QVERIFY(m.kjor(QStringLiteral("UPDATE d_Grupper SET Deleted = TRUE WHERE Id = :id"), {{":id", slettet}}));
        const int id = hvilken == "gruppe" ? gruppe : hvilken == "slettet" ? slettet : hvilken == "ukjent" ? 999 : 0;

        TestSkjema s(m.kontekst());
        s.settTilgang(rettigheter(true));
        // Another record first: the form must not keep it.
        s.settPostFilter(Postfilter(QStringLiteral("Id"), gruppe));
        s.oppdater(Oppdatering::LastPaNytt);
        s.settPostFilter(Postfilter(QStringLiteral("Id"), id));
        s.oppdater(Oppdatering::LastPaNytt);
        QCOMPARE(s.tekst->text(), tekst);
        QCOMPARE(s.tekst->isEnabled(), aktiv);
        QCOMPARE(s.gjeldendeId(), aktiv ? id : 0);
        QCOMPARE(s.infoTittel(), aktiv ? QStringLiteral("Gruppe ") + tekst : QStringLiteral("Gruppe"));
        QCOMPARE(s.postFilter().tekst(), QStringLiteral("Id=%1").arg(id));
    }

    // A page is loaded when it is first shown after a refresh, and only then.
    void siderLastesNarDeVises()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        TestSkjema s(m.kontekst());
        s.settTilgang(rettigheter(true));
        s.oppdater(Oppdatering::LastPaNytt);
        QCOMPARE(s.lastet, QList<int>({0}));
        QVERIFY(s.ByttFlipp(QStringLiteral("PGSIDER"), 2));
        QVERIFY(s.ByttFlipp(QStringLiteral("pgSider"), 0));
        QVERIFY(s.ByttFlipp(QStringLiteral("pgSider"), 2));
        QCOMPARE(s.lastet, QList<int>({0, 2}));
        QVERIFY(!s.ByttFlipp(QStringLiteral("pgSider"), 3));
        QVERIFY(!s.ByttFlipp(QStringLiteral("pgUkjent"), 0));
        // A refresh reads the page shown again; the others wait.
        s.oppdater(Oppdatering::LesIgjen);
        QCOMPARE(s.lastet, QList<int>({0, 2, 2}));
        s.sider->setCurrentIndex(1);
        QCOMPARE(s.lastet, QList<int>({0, 2, 2, 1}));
    }

    // What is typed goes into the dataset, which the edit tracking then
    // holds; saving writes it; undoing restores the field; a refresh does not
    // read over a pending edit.
    void redigeringsokt()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        RedigeringsSporer &sporer = m.sporer();
        const int id = nyGruppe(m, QStringLiteral("Nyhetsbrev"));
        TestSkjema s(m.kontekst());
        s.settTilgang(rettigheter(true));
        s.settPostFilter(Postfilter(QStringLiteral("Id"), id));
        s.oppdater(Oppdatering::LastPaNytt);
        QSignalSpy aktiv(&sporer, &RedigeringsSporer::redigeringAktiv);

        s.tekst->setFocus();
        s.tekst->selectAll();
        QTest::keyClicks(s.tekst, QStringLiteral("Julekort"));
        QCOMPARE(sporer.redigertDatasett(), s.sql());
        QCOMPARE(aktiv.count(), 1);
        s.oppdater(Oppdatering::LesIgjen);
        QCOMPARE(s.tekst->text(), QStringLiteral("Julekort"));

        SporerOkt okt(sporer);
        QString feil;
        QVERIFY2(okt.lagre(&feil), qPrintable(feil));
        QVERIFY(!sporer.redigertDatasett());
        QCOMPARE(m.verdi(QStringLiteral("SELECT Tekst FROM d_Grupper WHERE Id = :id"), {{":id", id}}).toString(),
                 QStringLiteral("Julekort"));

        QTest::keyClicks(s.tekst, QStringLiteral("!"));
        sporer.angre();
        QCOMPARE(s.tekst->text(), QStringLiteral("Julekort"));
        QVERIFY(!okt.harVentendeEndring());
    }

    // The context saves the edit in progress before a command or a page
    // acts: a save the database refuses keeps the edit, shows
    // "Endringene kunne ikke lagres." with the reason and stops the caller;
    // taken, it is written and the caller goes on.
    void kontekstenLagrerVentendeEndring()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int id = nyGruppe(m, QStringLiteral("Nyhetsbrev"));
        TestSkjema s(m.kontekst());
        s.settTilgang(rettigheter(true));
        s.settPostFilter(Postfilter(QStringLiteral("Id"), id));
        s.oppdater(Oppdatering::LastPaNytt);
        QVERIFY(m.kontekst().lagreVentende());
        QVERIFY(m.meldinger().feil().isEmpty());

        s.tekst->setFocus();
        s.tekst->selectAll();
        QTest::keyClicks(s.tekst, QStringLiteral("Julekort"));
        QVERIFY(m.kjor(QStringLiteral("CREATE TRIGGER stopp BEFORE UPDATE ON d_Grupper "
                                      "BEGIN SELECT RAISE(ABORT, 'Gruppen er last'); END")));
        QVERIFY(!m.kontekst().lagreVentende());
        QCOMPARE(m.meldinger().feil().size(), 1);
        QVERIFY2(m.meldinger().feil().first().startsWith(QStringLiteral("Endringene kunne ikke lagres.\n")),
                 qPrintable(m.meldinger().feil().first()));
        QVERIFY2(m.meldinger().feil().first().contains(QStringLiteral("Gruppen er last")),
                 qPrintable(m.meldinger().feil().first()));
        QCOMPARE(m.sporer().redigertDatasett(), s.sql());
        QCOMPARE(s.tekst->text(), QStringLiteral("Julekort"));

        QVERIFY(m.kjor(QStringLiteral("DROP TRIGGER stopp")));
        QVERIFY(m.kontekst().lagreVentende());
        QCOMPARE(m.meldinger().feil().size(), 1);
        QVERIFY(!m.sporer().redigertDatasett());
        QCOMPARE(m.verdi(QStringLiteral("SELECT Tekst FROM d_Grupper WHERE Id = :id"), {{":id", id}}).toString(),
                 QStringLiteral("Julekort"));
    }
};

QTEST_MAIN(TestSkjemabase)
#include "tst_skjemabase.moc"
