/*
 * Checks the register screens in the main window: the scheme list and form under "VOT", and the
 * company setup "OBE" with its shift-plan and holiday pages. Each test wraps a test database in
 * Skjermmiljo, opens the window through Vindu and drives it by clicks, actions and model calls. It
 * then reads the results back from the database and from the messages Skjermmiljo records. tiltak
 * runs once per engine row that tiltak_data adds; turnusside uses SQLite and opens two
 * environments in turn on the same database, the second with a rule for "OBE".
 */
#include "support/skjermmiljo.h"

#include "setup/registermodell.h"
#include "setup/registre.h"
#include "setup/ui/fridagside.h"
#include "setup/ui/registerrutenett.h"
#include "setup/ui/registerskjermer.h"
#include "setup/ui/tskjoppsettbedrift.h"
#include "setup/ui/tskjoppsettordning.h"
#include "setup/ui/tskjoppsettordningvelger.h"
#include "setup/ui/bedriftsturnusside.h"
#include "shell/ui/rutenett.h"
#include "shell/ui/tskjhoved.h"

#include "foundation/knappesett.h"
#include "foundation/sporring.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

// Owns a main window whose screens are registered by registrerRegisterskjermer, and offers lookups
// of screens and actions and navigation by code.
struct Vindu
{
    explicit Vindu(Skjermmiljo &m) : hoved(std::make_unique<TskjHoved>(m.okt(), &registrerRegisterskjermer)) {}
    std::unique_ptr<TskjHoved> hoved;

    template<typename T>
    T *skjerm() const
    {
        return dynamic_cast<T *>(hoved->fabrikk().finnes(T::navn()));
    }
    QAction *handling(const char *navn) const { return hoved->handling(QString::fromLatin1(navn)); }
    bool vis(const QString &kode) const
    {
        return hoved->navigator().VisSkjema(kode) == Skjemanavigator::Resultat::Vist;
    }
};

void klikkRad(Rutenett *rutenett, int rad)
{
    // Clicks the centre of column 1 of the given row in the grid's viewport, as a user would, so
    // that selection drives the form.
    const QRect r = rutenett->visualRect(rutenett->model()->index(rad, 1));
    QTest::mouseClick(rutenett->viewport(), Qt::LeftButton, {}, r.center());
}

}

class TestRegisterskjermer : public QObject
{
    Q_OBJECT

private slots:
    // A click on the list's first row opens that scheme (not an empty
    // form), also after another row was open. A system scheme keeps code,
    // name and description read-only and is not deleted; a new scheme gets
    // its rates on "Satser".
    void tiltak_data() { TestDatabase::addEngineRows(); }
    void tiltak()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        Vindu v(m);
        v.hoved->show();
        v.hoved->apneModul(QStringLiteral("VOT"));
        auto *liste = v.skjerm<TskjOppsettOrdningVelger>();
        auto *skjema = v.skjerm<TskjOppsettOrdning>();
        QVERIFY(liste && skjema);
        QVERIFY(liste->antall() > 2);
        const int forste = liste->sql().verdi(0, QStringLiteral("Id")).toInt();
        // Row 2 opens first and row 0 second, so the test proves the first row opens a scheme even
        // after another row was open. QTRY_COMPARE retries until the form reports the id.
        const int andre = liste->sql().verdi(2, QStringLiteral("Id")).toInt();
        QVERIFY(forste > 0);
        klikkRad(liste->liste(), 2);
        QTRY_COMPARE(skjema->gjeldendeId(), andre);
        klikkRad(liste->liste(), 0);
        QTRY_COMPARE(skjema->gjeldendeId(), forste);
        QCOMPARE(skjema->infoTittel().startsWith(QStringLiteral("Tiltaksinformasjon for ")), true);

        // Shipped schemes are system schemes.
        QVERIFY(qobject_cast<QLineEdit *>(skjema->felt(QStringLiteral("Kode")))->isReadOnly());
        QVERIFY(qobject_cast<QLineEdit *>(skjema->felt(QStringLiteral("Navn")))->isReadOnly());
        QVERIFY(!qobject_cast<QLineEdit *>(skjema->felt(QStringLiteral("TiltaksNummer")))->isReadOnly());
        // Deleting a system scheme must give exactly this error and leave Deleted unset; COALESCE
        // reads a null flag as false.
        v.handling("actSlett")->trigger();
        QCOMPARE(m.meldinger().feil(), QStringList {QStringLiteral("Kan ikke slette et systemtiltak!")});
        QVERIFY(!m.verdi(QStringLiteral("SELECT COALESCE(Deleted, FALSE) FROM d_Ordning WHERE Id = :id"), {{":id", forste}}).toBool());

        v.handling("actNy")->trigger();
        // The newest scheme id is taken as the new record, which the form must then show with an
        // editable code.
        const int ny = m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Ordning")).toInt();
        QTRY_COMPARE(skjema->gjeldendeId(), ny);
        QVERIFY(!qobject_cast<QLineEdit *>(skjema->felt(QStringLiteral("Kode")))->isReadOnly());
        // Page 1 holds the rates; the new-rate button adds one d_OrdningSats row for the new
        // scheme and one model row.
        skjema->sider()->setCurrentIndex(1);
        QVERIFY(skjema->satser()->nyKnapp()->isEnabled());
        QTest::mouseClick(skjema->satser()->nyKnapp(), Qt::LeftButton);
        QCOMPARE(m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_OrdningSats WHERE OrdningId = :id"), {{":id", ny}}).toInt(), 1);
        QCOMPARE(skjema->satser()->modell()->rowCount(), 1);
        // The only error expected is the one from the refused delete, so creating the scheme and
        // its rate added none.
        QVERIFY2(m.meldinger().feil().size() == 1, qPrintable(m.meldinger().feil().join('\n')));
    }

    // The page "Turnus ": "Ny turnus" adds a plan, and choosing a plan shows
    // its days; new weeks show at once. Without the write right nothing
    // is added, typed or deleted.
    void turnusside()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        {
            Skjermmiljo m(t);
            Vindu v(m);
            v.hoved->show();
            QVERIFY(v.vis(QStringLiteral("OBE")));
            auto *obe = v.skjerm<TskjOppsettBedrift>();
            QVERIFY(obe);
            obe->sider()->setCurrentWidget(obe->turnus());
            BedriftsturnusSide *side = obe->turnus();
            QVERIFY(side->turnuser()->rutenett()->viserTomTekst());
            QCOMPARE(side->turnuser()->rutenett()->tomTekst(), QStringLiteral("ingen turnuser funnet"));
            QCOMPARE(side->turnuser()->nyKnapp()->text(), QStringLiteral("Ny turnus"));
            QTest::mouseClick(side->turnuser()->nyKnapp(), Qt::LeftButton);
            Registermodell *planer = side->turnuser()->modell();
            QCOMPARE(planer->rowCount(), 1);
            QCOMPARE(planer->data(planer->index(0, Registre::TurnusNavn)).toString(), QStringLiteral("< ny >"));
            QVERIFY(side->turnuser()->slettKnapp()->isEnabled());
            // The day model's parent follows the id of the plan just added.
            QCOMPARE(side->dager()->modell()->forelder(), planer->id(0));
            // Setting the plan to 1 week must give 7 day rows with editable start times.
            QVERIFY(planer->setData(planer->index(0, Registre::TurnusUker), 1));
            QCOMPARE(side->dager()->modell()->rowCount(), 7);
            QVERIFY(side->dager()->modell()->flags(side->dager()->modell()->index(0, Registre::DagStart)) & Qt::ItemIsEditable);
            QVERIFY(m.meldinger().feil().isEmpty());
        }
        {
            // This environment has a rule for "OBE"; with it, the buttons stay disabled and the
            // plan name takes no new value.
            Skjermmiljo m(t, {Skjermmiljo::regel(QStringLiteral("OBE"), true)});
            Vindu v(m);
            v.hoved->show();
            QVERIFY(v.vis(QStringLiteral("OBE")));
            auto *obe = v.skjerm<TskjOppsettBedrift>();
            obe->sider()->setCurrentWidget(obe->turnus());
            BedriftsturnusSide *side = obe->turnus();
            QCOMPARE(side->turnuser()->modell()->rowCount(), 1);
            QVERIFY(!side->turnuser()->nyKnapp()->isEnabled());
            QVERIFY(!side->turnuser()->slettKnapp()->isEnabled());
            const QModelIndex navn = side->turnuser()->modell()->index(0, Registre::TurnusNavn);
            QVERIFY(!(side->turnuser()->modell()->flags(navn) & Qt::ItemIsEditable));
            QVERIFY(!side->turnuser()->modell()->setData(navn, QStringLiteral("Natt")));
            QCOMPARE(side->dager()->modell()->rowCount(), 7);
            obe->sider()->setCurrentWidget(obe->fridager());
            QVERIFY(!obe->fridager()->helligdagKnapp()->isEnabled());
            // The year selector on the holiday page starts at the current year.
            QCOMPARE(obe->fridager()->arvalg()->currentText(), QString::number(QDate::currentDate().year()));
        }
    }
};

QTEST_MAIN(TestRegisterskjermer)
#include "tst_registerskjermer.moc"
