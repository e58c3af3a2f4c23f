/*
 * Drives the company setup form (OBE) through a full main window on SQLite. Vindu builds TskjHoved
 * with registrerRegisterskjermer, opens the form through the navigator and saves through the
 * actLagre action. The tests type into fields with real key events. They then read d_Bedrift
 * directly to see what was stored, and the Skjermmiljo message record to see which errors were
 * shown.
 */
#include "support/skjermmiljo.h"

#include "setup/bedriftsoppsett.h"
#include "setup/ui/bedriftsinformasjonside.h"
#include "setup/ui/registerskjermer.h"
#include "setup/ui/diverseside.h"
#include "setup/ui/tskjoppsettbedrift.h"

#include "shell/skjemanavigator.h"
#include "shell/ui/tskjhoved.h"

#include "foundation/datasett.h"
#include "foundation/epostpassord.h"
#include "foundation/installationsettings.h"
#include "foundation/postverdi.h"
#include "foundation/sqlvalue.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

struct Vindu
{
    // Each test declares the Vindu after its Skjermmiljo, so the window is destroyed first, before
    // the environment it uses.
    explicit Vindu(Skjermmiljo &m) : hoved(std::make_unique<TskjHoved>(m.okt(), &registrerRegisterskjermer)) {}
    std::unique_ptr<TskjHoved> hoved;

    TskjOppsettBedrift *skjema() const
    {
        // Looks the form up through the window's factory. The dynamic_cast yields null if the form
        // has not been made yet, so this is called only after vis.
        return dynamic_cast<TskjOppsettBedrift *>(hoved->fabrikk().finnes(TskjOppsettBedrift::navn()));
    }
    // True only when the navigator reports the form as Vist.
    bool vis() const { return hoved->navigator().VisSkjema(QStringLiteral("OBE")) == Skjemanavigator::Resultat::Vist; }
    void lagre() const { hoved->handling(QStringLiteral("actLagre"))->trigger(); }
};

// Reads one column of d_Bedrift; the column name is spliced into the SQL text.
QVariant bedrift(Skjermmiljo &m, const QString &kolonne)
{
    return m.verdi(QStringLiteral("SELECT %1 FROM d_Bedrift").arg(kolonne));
}

// Focus and selectAll make the typed text replace the whole field. The Return key is what makes
// the field act on the entry.
void skriv(QLineEdit *felt, const QString &tekst)
{
    felt->setFocus();
    felt->selectAll();
    QTest::keyClicks(felt, tekst);
    QTest::keyClick(felt, Qt::Key_Return);
}

}

class TestBedrift : public QObject
{
    Q_OBJECT

private slots:
    // The place field: one match stores its code, several keep the stored
    // code, an unknown code is stored as typed and shown as unknown.
    void poststed_data()
    {
        QTest::addColumn<QString>("skrevet");
        QTest::addColumn<QString>("lagret");
        QTest::addColumn<QString>("vist");
        QTest::newRow("one code") << "5003" << "5003" << "5003 BERGEN";
        // "015" matches several places, so the stored 7010 is kept and the field shows its place
        // name.
        QTest::newRow("several places keep the code") << "015" << "7010" << "7010 TRONDHEIM";
        QTest::newRow("unknown code") << "9998" << "9998" << "9998 <Ukjent>";
    }
    void poststed()
    {
        QFETCH(QString, skrevet);
        QFETCH(QString, lagret);
        QFETCH(QString, vist);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        // This gives the several-matches case a known stored code to keep.
        QVERIFY(m.kjor(QStringLiteral("UPDATE d_Bedrift SET PostNr = '7010'")));
        Vindu v(m);
        QVERIFY(v.vis());
        QLineEdit *felt = v.skjema()->informasjon()->poststedFelt();
        QCOMPARE(felt->text(), QStringLiteral("7010 TRONDHEIM"));
        skriv(felt, skrevet);
        QCOMPARE(felt->text(), vist);
        v.lagre();
        QCOMPARE(PostVerdi::tekst(bedrift(m, QStringLiteral("PostNr"))), lagret);
    }

    // Without the write right every field of both pages is read-only, mail
    // and fonts too; with it every field takes input.
    void skrivebeskyttet_data()
    {
        QTest::addColumn<bool>("rediger");
        QTest::newRow("Rediger") << true;
        QTest::newRow("only Vis") << false;
    }
    void skrivebeskyttet()
    {
        QFETCH(bool, rediger);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        // Only the last flag of the OBE rule varies, and it follows the rediger column.
        Skjermmiljo m(t, {Skjermmiljo::regel(QStringLiteral("OBE"), true, false, false, rediger)});
        Vindu v(m);
        QVERIFY(v.vis());
        TskjOppsettBedrift *s = v.skjema();
        QCOMPARE(s->sider()->currentIndex(), 0);
        QCOMPARE(s->sider()->tabText(0), QStringLiteral("Bedriftsinformasjon "));
        QCOMPARE(s->sider()->tabText(1), QStringLiteral("Diverse "));
        int felter = 0;
        QList<QWidget *> editorer = s->informasjon()->findChildren<QWidget *>();
        editorer << s->diverse()->findChildren<QWidget *>();
        for (QWidget *w : std::as_const(editorer)) {
            // Skips Qt's internal children and the line edits inside combo and spin boxes, which
            // are checked through the box that owns them.
            if (w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<QComboBox *>(w->parentWidget())
                || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
                continue;
            if (auto *f = qobject_cast<QLineEdit *>(w)) {
                QVERIFY2(f->isReadOnly() == !rediger, qPrintable(f->objectName()));
            } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
                QVERIFY2(p->isReadOnly() == !rediger, qPrintable(p->objectName()));
            } else if (auto *sp = qobject_cast<QAbstractSpinBox *>(w)) {
                QVERIFY2(sp->isReadOnly() == !rediger, qPrintable(sp->objectName()));
            } else if (qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w)) {
                // Combo boxes and check boxes have no read-only state, so being disabled stands in
                // for it.
                QVERIFY2(w->isEnabled() == rediger, qPrintable(w->objectName()));
            } else {
                continue;
            }
            ++felter;
        }
        // At least 26 editors must have been checked, so a page that failed to build its fields
        // cannot pass with nothing checked.
        QVERIFY2(felter >= 26, qPrintable(QString::number(felter)));

        if (rediger)
            return;
        // A read-only user cannot redirect the mail or change the font.
        Diverseside *d = s->diverse();
        // Input is typed and committed anyway, and the size is chosen by calling the slot.
        // Afterwards no dataset may be marked edited, no error may be shown and no password may be
        // stored.
        QTest::keyClicks(d->epostPassordFelt(), QStringLiteral("nytt"));
        QTest::keyClick(d->epostPassordFelt(), Qt::Key_Return);
        d->velgStorrelse();
        QVERIFY(!v.hoved->sporer().redigertDatasett());
        QVERIFY(m.meldinger().feil().isEmpty());
        QVERIFY(PostVerdi::tekst(bedrift(m, QStringLiteral("EpostPassord"))).isEmpty());
    }

    // The mail password: sealed under the installation's key, read back,
    // never shown; without a key it is not stored.
    void epostpassord()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        QTemporaryDir mappe;
        // Points the settings file into an empty temporary folder, which holds no mail key at
        // first.
        m.prog().Innstillingsfil = mappe.filePath(QStringLiteral("Tiltak.ini"));
        Vindu v(m);
        QVERIFY(v.vis());
        QLineEdit *felt = v.skjema()->diverse()->epostPassordFelt();
        QCOMPARE(felt->echoMode(), QLineEdit::Password);

        skriv(felt, QStringLiteral("smtp-hemmelig"));
        // Without a key the entry is refused with ManglerNokkel, and nothing is stored.
        QCOMPARE(m.meldinger().feil(), QStringList {Bedriftsoppsett::ManglerNokkel});
        QVERIFY(PostVerdi::tekst(bedrift(m, QStringLiteral("EpostPassord"))).isEmpty());

        QString feil;
        // Creates the key in the settings file that belongs to the program's settings path.
        QVERIFY2(InstallationSettings::sikreEpostNokkel(InstallationSettings::filFor(m.prog().Innstillingsfil), &feil),
                 qPrintable(feil));
        skriv(felt, QStringLiteral("smtp-hemmelig"));
        // Once accepted, the field is cleared and the plain password is held only in the user
        // record until the save.
        QVERIFY(felt->text().isEmpty());
        QCOMPARE(m.bruker().EpostPassord, QStringLiteral("smtp-hemmelig"));
        v.lagre();
        const QString lagret = PostVerdi::tekst(bedrift(m, QStringLiteral("EpostPassord")));
        // The saved value must be sealed, and it must not contain the plain password.
        QVERIFY(Epostpassord::erForseglet(lagret));
        QVERIFY(!lagret.contains(QStringLiteral("hemmelig")));

        // Shown again: the field stays empty, and leaving it empty keeps the password.
        m.bruker().EpostPassord.clear();
        // Reloading from the database leaves the password field empty and not filled from the
        // sealed value.
        v.hoved->navigator().OppdaterData();
        QVERIFY(felt->text().isEmpty());
        // Editing another field and saving must write back the same sealed value. The one error
        // counted is the earlier ManglerNokkel.
        skriv(v.skjema()->findChild<QLineEdit *>(QStringLiteral("dtxtEpostServer")), QStringLiteral("smtp.example.no"));
        QCOMPARE(m.bruker().EpostHost, QStringLiteral("smtp.example.no"));
        QCOMPARE(m.bruker().EpostPassord, QStringLiteral("smtp-hemmelig"));
        v.lagre();
        QCOMPARE(PostVerdi::tekst(bedrift(m, QStringLiteral("EpostPassord"))), lagret);
        QCOMPARE(m.meldinger().feil().size(), 1);
    }

    // Fonts, style set and the inactivity logout take effect at once.
    void diverseIKraftStraks()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        Vindu v(m);
        QVERIFY(v.vis());
        Diverseside *d = v.skjema()->diverse();

        // The test expects the size 10.5 to be stored and taken over as 10, both in d_Bedrift and
        // in the user record.
        d->storrelseValg()->setCurrentText(QStringLiteral("10.5"));
        d->velgStorrelse();
        QCOMPARE(Decimal4::fromVariant(bedrift(m, QStringLiteral("StdSkriftStorrelse"))).toString(), QStringLiteral("10"));
        QCOMPARE(m.bruker().SkriftStorrelse.toString(), QStringLiteral("10"));
        d->storrelseValg()->setCurrentText(QStringLiteral("12"));
        d->velgStorrelse();
        QCOMPARE(Decimal4::fromVariant(bedrift(m, QStringLiteral("StdSkriftStorrelse"))).toString(), QStringLiteral("12"));

        QVERIFY(d->stilsettValg()->count() > 0);
        const int siste = d->stilsettValg()->count() - 1;
        d->stilsettValg()->setCurrentIndex(siste);
        // The slot is also called directly, so the test does not depend on a signal firing for
        // setCurrentIndex.
        d->velgStilsett(siste);
        const int stilsett = d->stilsettValg()->itemData(siste).toInt();
        QCOMPARE(bedrift(m, QStringLiteral("AktivtStilsett")).toInt(), stilsett);
        QCOMPARE(m.bruker().AktivtStilsettId, stilsett);

        // Starting from false makes the click turn the inactivity logout on, and the test checks
        // that it takes effect before any save.
        m.prog().Inaktiv = false;
        d->inaktivBoks()->click();
        QVERIFY(m.prog().Inaktiv);
        d->minuttFelt()->setValue(25);
        QCOMPARE(m.prog().InaktivMinutt, 25);
        v.lagre();
        QVERIFY(SqlValue::toLogical(bedrift(m, QStringLiteral("Inaktiv"))));
        QCOMPARE(bedrift(m, QStringLiteral("InaktivMinutt")).toInt(), 25);
        QVERIFY2(m.meldinger().feil().isEmpty(), qPrintable(m.meldinger().feil().join('\n')));
    }
};

QTEST_MAIN(TestBedrift)
#include "tst_bedrift.moc"
