/*
 * Tests the contact picker screen as a user drives it. fyll seeds a fixed set of contacts through
 * KontaktRader and keeps their ids in Oppsett. Each test then builds a TskjKontaktVelger on a
 * Skjermmiljo and checks the shown rows through navn and the count in the name column header
 * through navnetittel. sokOgOppdater runs once per engine row and walks through search, filters,
 * the kind column, a refresh and the group page. ingenTilgang expects empty lists for a user whose
 * only access rule is for another module.
 */
#include "contacts/fixtur/kontaktrader.h"

#include "support/skjermmiljo.h"

#include "contacts/ui/kontakttypedelegat.h"
#include "contacts/ui/tskjkontaktvelger.h"

#include "shell/ui/kolonnetitler.h"
#include "shell/ui/rutenett.h"

#include "foundation/sporring.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStackedWidget>
#include <QtTest>

namespace {

// Ids that fyll gets back for each seeded contact; 0 means the insert failed, which is how fyll's
// result tests them.
struct Oppsett
{
    int hansen = 0;
    int ovrebo = 0;
    int passiv = 0;
    int firma = 0;
    int utenType = 0;
};

// Seeds two active persons (one with Norwegian letters), a passive person, a company whose name
// also matches "hansen", and a contact with no Person value. It also adds group "Julekort" with
// Øvrebø as its only member. Returns false if any step gives 0, and the caller then prints
// r.sisteFeil().
bool fyll(KontaktRader &r, Oppsett &o)
{
    o.hansen = r.person(QStringLiteral("Kari"), QStringLiteral("Hansen"));
    o.ovrebo = r.person(QStringLiteral("Åse"), QStringLiteral("Øvrebø"));
    KontaktRader::Kontakt passiv;
    passiv.fornavn = QStringLiteral("Guri");
    passiv.etternavn = QStringLiteral("Passivsen");
    passiv.status = QStringLiteral("Passiv");
    o.passiv = r.kontakt(passiv);
    o.firma = r.firma(QStringLiteral("Hansen Bygg AS"));
    KontaktRader::Kontakt utenType;
    utenType.etternavn = QStringLiteral("Ukjent");
    // A null Person leaves the kind column without a value; the test expects type -1 for this
    // contact once it is searched for.
    utenType.person = QVariant();
    o.utenType = r.kontakt(utenType);
    const int gruppe = r.gruppe(QStringLiteral("Julekort"));
    return o.hansen && o.ovrebo && o.passiv && o.firma && o.utenType && gruppe && r.medlem(gruppe, o.ovrebo);
}

// Reads Navn from every row of the picker's query in row order, so a comparison with a list also
// checks the sort order.
QStringList navn(const TskjKontaktVelger &v)
{
    QStringList n;
    for (int rad = 0; rad < v.sql().antall(); ++rad)
        n << v.sql().verdi(rad, QStringLiteral("Navn")).toString();
    return n;
}

QString navnetittel(const TskjKontaktVelger &v)
{
    // Looks the column up by its name through Kolonnetitler, so the check holds whatever position
    // the Navn column has.
    const auto *titler = qobject_cast<const Kolonnetitler *>(v.liste()->model());
    return titler->headerData(titler->kolonne(QStringLiteral("Navn")), Qt::Horizontal).toString();
}

}

class TestKontaktVelger : public QObject
{
    Q_OBJECT

private slots:
    // The list as a user drives it: the first saved selection, a name
    // search with Enter, "vis kun aktive", the kind choice, the group
    // selection, and a refresh that stays on the contact.
    void sokOgOppdater_data() { TestDatabase::addEngineRows(); }
    void sokOgOppdater()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo miljo(t);
        QVERIFY(miljo.gyldig());
        KontaktRader r(t.db());
        Oppsett o;
        QVERIFY2(fyll(r, o), qPrintable(r.sisteFeil()));

        TskjKontaktVelger v(miljo.kontekst());
        // Attached before the first load, so every reset and row change in the later steps is
        // checked, and a broken model fails the test.
        QAbstractItemModelTester tester(v.liste()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        v.Oppdater(Oppdatering::LastPaNytt);
        // After LastPaNytt the first saved selection (1) is active on page tabsNavn, and kunAktive
        // starts checked, so the passive contact is left out.
        QCOMPARE(v.aktivtUtvalg(), 1);
        QCOMPARE(v.sider()->currentWidget()->objectName(), QStringLiteral("tabsNavn"));
        QVERIFY(v.kunAktive()->isChecked());
        QVERIFY(navn(v).contains(QStringLiteral("Hansen, Kari")));
        QVERIFY(!navn(v).contains(QStringLiteral("Passivsen, Guri")));

        v.sokefelt()->setText(QStringLiteral("hansen"));
        QTest::keyClick(v.sokefelt(), Qt::Key_Return);
        // Sorted by the name shown, and on its first row.
        QCOMPARE(navn(v), (QStringList {"Hansen Bygg AS", "Hansen, Kari"}));
        // The header carries the number of rows found: the company and Kari Hansen give 2.
        QCOMPARE(navnetittel(v), QStringLiteral("Navn - 2 funnet"));
        // The current row moves to the first row, which is the company.
        QCOMPARE(v.gjeldendeId(), o.firma);

        // The kind images follow Person: a person, an organisation, none.
        const auto *titler = qobject_cast<const Kolonnetitler *>(v.liste()->model());
        const int typeKolonne = titler->kolonne(QStringLiteral("Person"));
        QVERIFY(typeKolonne >= 0 && !v.liste()->isColumnHidden(typeKolonne));
        QCOMPARE(v.liste()->columnWidth(typeKolonne), 30);
        // Row 0, the company, gives kind 0 and row 1, the person, gives kind 1; a contact without
        // Person gives -1 below.
        QCOMPARE(KontaktTypeDelegat::type(titler->index(0, typeKolonne)), 0);
        QCOMPARE(KontaktTypeDelegat::type(titler->index(1, typeKolonne)), 1);

        // The entry is found by its data, not its position. Changing the choice reruns the list at
        // once, without Enter.
        v.typeValg()->setCurrentIndex(v.typeValg()->findData(int(KontaktvelgerFilter::Type::Bedrifter)));
        QCOMPARE(navn(v), QStringList {"Hansen Bygg AS"});

        // Index 0 drops the kind filter before the next search.
        v.typeValg()->setCurrentIndex(0);
        v.sokefelt()->setText(QStringLiteral("ukjent"));
        QTest::keyClick(v.sokefelt(), Qt::Key_Return);
        QCOMPARE(navn(v), QStringList {"Ukjent"});
        QCOMPARE(KontaktTypeDelegat::type(titler->index(0, typeKolonne)), -1);

        // This matches only the shown "Etternavn, Fornavn" form of the passive contact. While
        // kunAktive is checked the list is empty; unchecking it reruns the list.
        v.sokefelt()->setText(QStringLiteral("SEN, G"));
        QTest::keyClick(v.sokefelt(), Qt::Key_Return);
        QVERIFY(navn(v).isEmpty());
        QCOMPARE(v.liste()->tomTekst(), QStringLiteral("ingen kontakter funnet"));
        v.kunAktive()->setChecked(false);
        QCOMPARE(navn(v), QStringList {"Passivsen, Guri"});

        // A refresh stays on the contact, also when rows come before it.
        v.sokefelt()->clear();
        QTest::keyClick(v.sokefelt(), Qt::Key_Return);
        QVERIFY(v.gaTilId(o.ovrebo));
        // "Aaberg, Aase" sorts before Øvrebø, so the row index of the current contact shifts.
        // LesIgjen must still keep gjeldendeId on Øvrebø.
        QVERIFY(r.person(QStringLiteral("Aase"), QStringLiteral("Aaberg")));
        v.Oppdater(Oppdatering::LesIgjen);
        QVERIFY(navn(v).contains(QStringLiteral("Aaberg, Aase")));
        QCOMPARE(v.gjeldendeId(), o.ovrebo);

        // The group selection: its own page, its own rows.
        QVERIFY(v.AktiverUtvalg(2));
        v.SettFilterSQL();
        QCOMPARE(v.sider()->currentWidget()->objectName(), QStringLiteral("tabsGruppe"));
        QCOMPARE(navn(v), QStringList {"Øvrebø, Åse"});
        // No error message may have been shown during the whole run.
        QVERIFY2(miljo.meldinger().feil().isEmpty(), qPrintable(miljo.meldinger().feil().join('\n')));
    }

    // A user who may see no contact gets an empty list on either page.
    void ingenTilgang()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        // The environment gets a single rule, for module "VTS", so the user has no rule for
        // contacts.
        TTilgang annenModul = Skjermmiljo::regel(QStringLiteral("VTS"), true);
        Skjermmiljo miljo(t, {annenModul});
        QVERIFY(miljo.gyldig());
        KontaktRader r(t.db());
        Oppsett o;
        QVERIFY2(fyll(r, o), qPrintable(r.sisteFeil()));

        TskjKontaktVelger v(miljo.kontekst());
        v.Oppdater(Oppdatering::LastPaNytt);
        QCOMPARE(v.antall(), 0);
        // The header still shows the count when it is 0.
        QCOMPARE(navnetittel(v), QStringLiteral("Navn - 0 funnet"));
        QVERIFY(v.AktiverUtvalg(2));
        v.SettFilterSQL();
        QCOMPARE(v.antall(), 0);
    }
};

QTEST_MAIN(TestKontaktVelger)
#include "tst_kontaktvelger.moc"
