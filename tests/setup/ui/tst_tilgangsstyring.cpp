/*
 * Tests the access-control screens in two layers: the rules grid model from Tilgangsregeltabell on
 * its own, and then the group list and group form as the main window opens them. Each test opens a
 * fresh database and Skjermmiljo and seeds groups, rules and users with plain SQL. It drives the
 * screens through the main window's actions, the form's buttons, and key and mouse events. Results
 * are checked by reading the tables back directly. The environment's meldinger() records every
 * message and question, and gives yes/no questions the answer the test set before the action
 * fired.
 */
#include "support/skjermmiljo.h"

#include "shell/skjemanavigator.h"
#include "setup/tilgangsregeltabell.h"
#include "setup/ui/tilgangsskjermer.h"
#include "shell/ui/rutenett.h"
#include "shell/ui/tskjhoved.h"
#include "setup/ui/tskjtilgangsstyring.h"
#include "setup/ui/tskjtilgangsstyringvelger.h"

#include "database/datasettbeskrivelse.h"
#include "foundation/datasett.h"
#include "foundation/dbconnection.h"
#include "foundation/knappesett.h"
#include "foundation/lagreoglogg.h"
#include "foundation/redigeringssporer.h"
#include "foundation/sporring.h"
#include "foundation/sqlvalue.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

namespace M = Tilgangsregeltabell;

// Inserts a group and takes its Id as MAX(Id) afterwards, which holds only because nothing else
// inserts groups between the two statements.
int nyGruppe(Skjermmiljo &m, const QString &navn)
{
    m.kjor(QStringLiteral("INSERT INTO d_Gruppe_Tilgang_Grupper (GruppeNavn) VALUES (:n)"), {{":n", navn}});
    return m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Gruppe_Tilgang_Grupper")).toInt();
}

// Module code and display-name pairs handed to settModuler; the grid shows "Personale" for VDT and
// refuses codes outside these, as the XYZ check below shows.
QList<Kolonnevalg> moduler()
{
    return {{QStringLiteral("VDT"), QStringLiteral("Personale")}, {QStringLiteral("VKO"), QStringLiteral("Kontakter")}};
}

// One rule as the database holds it: module, department, owner and the nine rights as 0/1/NULL.
QString regelIDatabasen(const Skjermmiljo &m, int id)
{
    QSqlQuery q(m.db());
    q.prepare(QStringLiteral("SELECT ModulSkjema, Avdeling, Eier, Vis, Rediger, Ny, Slett, Logg, Tiltak, Bakgrunn, "
                             "Diagnose, Fraver FROM d_Tilgang WHERE Id = :id"));
    q.bindValue(QStringLiteral(":id"), id);
    // A missing row reads as "(ingen)", which is how the delete check further down sees that the
    // rule is gone.
    if (!q.exec() || !q.next())
        return QStringLiteral("(ingen)");
    QStringList deler {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    QString rettigheter;
    // Columns 3 to 11 are the nine rights in SELECT order, Vis to Fraver; NULL gives '-',
    // otherwise '1' or '0', so "1--------" means only Vis is set and the rest were never written.
    for (int k = 3; k < 12; ++k)
        rettigheter += q.value(k).isNull() ? QLatin1Char('-') : SqlValue::toLogical(q.value(k)) ? QLatin1Char('1') : QLatin1Char('0');
    deler << rettigheter;
    return deler.join(QLatin1Char(' '));
}

struct Vindu
{
    // The main window is built with registrerTilgangsskjermer so its factory can create the
    // access-control screens; Vindu owns it and destroys it with the test.
    explicit Vindu(Skjermmiljo &m) : hoved(std::make_unique<TskjHoved>(m.okt(), &registrerTilgangsskjermer)) {}
    std::unique_ptr<TskjHoved> hoved;

    TskjTilgangsstyringVelger *liste() const
    {
        // dynamic_cast yields null when the factory returns null or an object of another type, so
        // callers check for null before they use the screen.
        return dynamic_cast<TskjTilgangsstyringVelger *>(hoved->fabrikk().finnes(TskjTilgangsstyringVelger::navn()));
    }
    TskjTilgangsstyring *skjema() const
    {
        return dynamic_cast<TskjTilgangsstyring *>(hoved->fabrikk().finnes(TskjTilgangsstyring::navn()));
    }
    QAction *handling(const char *navn) const { return hoved->handling(QString::fromLatin1(navn)); }
    QStringList grupper() const
    {
        QStringList n;
        // Reads the names from the list's own dataset row by row, so the result is what the list
        // currently shows, in its order, not what the table holds.
        for (int r = 0; r < liste()->antall(); ++r)
            n << liste()->sql().verdi(r, QStringLiteral("GruppeNavn")).toString();
        return n;
    }
};

QString gruppenavn(const Skjermmiljo &m, int id)
{
    // Reads straight from the table, bypassing the form, to see what was actually stored.
    return m.verdi(QStringLiteral("SELECT GruppeNavn FROM d_Gruppe_Tilgang_Grupper WHERE Id = :id"), {{":id", id}}).toString();
}

}

class TestTilgangsstyring : public QObject
{
    Q_OBJECT

private slots:
    // The rules grid's model on each engine: a new rule's values, edits that
    // wait in the row's dataset until saved, the detail rights only on the
    // staff module's rows, and deleting outright.
    void regelmodell_data() { TestDatabase::addEngineRows(); }
    void regelmodell()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        const int gruppe = nyGruppe(m, QStringLiteral("Saksbehandlere"));
        // Seeds one staff-module rule with department and owner -2 and only Vis given, leaving the
        // other eight rights NULL.
        QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_Tilgang (GruppeId, ModulSkjema, Avdeling, Eier, Vis) "
                                      "VALUES (:g, 'VDT', -2, -2, TRUE)"),
                       {{":g", gruppe}}));
        const int personale = m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Tilgang")).toInt();
        // The model works on the test's own connection and has no parent; the unique_ptr deletes
        // it.
        std::unique_ptr<RedigerbarModell> regler(M::lagModell(m.db().connectionName(), nullptr));
        RedigerbarModell &modell = *regler;
        // The tester watches the model for the rest of the test and fails the test through QtTest
        // on any inconsistent signal or index.
        QAbstractItemModelTester tester(&modell, QAbstractItemModelTester::FailureReportingMode::QtTest);
        M::settModuler(modell, moduler());
        QVERIFY(modell.les(gruppe));
        QCOMPARE(modell.rowCount(), 1);
        QCOMPARE(modell.index(0, M::Modul).data().toString(), QStringLiteral("Personale"));
        // Department -2 is shown as "Egne avdelinger"; owner -1 is later shown as "Alle".
        QCOMPARE(modell.index(0, M::Avdeling).data().toString(), QStringLiteral("Egne avdelinger"));
        // Missing rights: a module right reads as not granted, a detail right as granted.
        QCOMPARE(modell.index(0, M::Slett).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(modell.index(0, M::Logg).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

        // The new rule lands at row 1 because the seeded rule is row 0, and it is written to the
        // database at once: all modules, department -1, owner -2 and only the view right.
        const int rad = M::nyRegel(modell);
        QCOMPARE(rad, 1);
        QCOMPARE(regelIDatabasen(m, modell.id(rad)), QStringLiteral("-1 -1 -2 100000000"));
        QCOMPARE(modell.index(rad, M::Modul).data().toString(), QStringLiteral("Alle moduler"));
        // Not the staff module: no detail cells.
        QVERIFY(!modell.index(rad, M::Logg).data(Qt::CheckStateRole).isValid());
        QVERIFY(!(modell.flags(modell.index(rad, M::Logg)) & Qt::ItemIsUserCheckable));
        QVERIFY(!modell.setData(modell.index(rad, M::Logg), Qt::Checked, Qt::CheckStateRole));

        // An edit waits in the dataset; editing another rule saves it first.
        QVERIFY(modell.setData(modell.index(rad, M::Rediger), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(modell.datasett().redigeres());
        // The Rediger tick is held in the dataset, so the stored rights are still 100000000.
        QCOMPARE(regelIDatabasen(m, modell.id(rad)), QStringLiteral("-1 -1 -2 100000000"));
        // Editing row 0 first saves the pending row: the stored rights become 110000000 (Vis and
        // Rediger).
        QVERIFY(modell.setData(modell.index(0, M::Eier), -1, Qt::EditRole));
        QCOMPARE(regelIDatabasen(m, modell.id(rad)), QStringLiteral("-1 -1 -2 110000000"));
        QCOMPARE(modell.index(0, M::Eier).data().toString(), QStringLiteral("Alle"));

        // Only the offered choices.
        QVERIFY(!modell.setData(modell.index(0, M::Eier), 5, Qt::EditRole));
        QVERIFY(!modell.setData(modell.index(0, M::Modul), QStringLiteral("XYZ"), Qt::EditRole));

        // The new rule becomes a staff rule: its detail cells appear.
        QVERIFY(modell.setData(modell.index(rad, M::Modul), QStringLiteral("VDT"), Qt::EditRole));
        QVERIFY(modell.flags(modell.index(rad, M::Logg)) & Qt::ItemIsUserCheckable);
        QVERIFY(modell.setData(modell.index(rad, M::Fraver), Qt::Checked, Qt::CheckStateRole));
        // The saved rule now reads VDT with Vis, Rediger and Fraver set: 110000001.
        QVERIFY(LagreOgLogg(modell.datasett(), true));
        QCOMPARE(regelIDatabasen(m, modell.id(rad)), QStringLiteral("VDT -1 -2 110000001"));
        // Only what was changed is written; the missing rights stay missing.
        QCOMPARE(regelIDatabasen(m, personale), QStringLiteral("VDT -2 -1 1--------"));

        // Undo restores the cell.
        QVERIFY(modell.setData(modell.index(rad, M::Vis), Qt::Unchecked, Qt::CheckStateRole));
        // avbryt drops the unsaved Vis change, so the cell reads checked again.
        modell.datasett().avbryt();
        QCOMPARE(modell.index(rad, M::Vis).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

        // Deletes the seeded rule outright, so no soft-delete row remains; the model drops from
        // two rows to one.
        QVERIFY(modell.slett(0));
        QCOMPARE(regelIDatabasen(m, personale), QStringLiteral("(ingen)"));
        QCOMPARE(modell.rowCount(), 1);
    }

    // Without the edit right the grid takes nothing.
    void regelmodellSkrivebeskyttet()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        std::unique_ptr<RedigerbarModell> regler(M::lagModell(m.db().connectionName(), nullptr));
        RedigerbarModell &modell = *regler;
        M::settModuler(modell, moduler());
        // Group 1 in a fresh database has one rule with every right, as the final check shows: -1
        // -1 -1 111111111.
        QVERIFY(modell.les(1));
        // Read-only is set after loading, and from then on every column lacks both the editable
        // and the checkable flag.
        modell.settSkrivebeskyttet(true);
        for (int k = 0; k < M::AntallKolonner; ++k)
            QCOMPARE(modell.flags(modell.index(0, k)) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable), Qt::ItemFlags());
        QVERIFY(!modell.setData(modell.index(0, M::Vis), Qt::Unchecked, Qt::CheckStateRole));
        // nyRegel reports a refused insert as -1.
        QCOMPARE(M::nyRegel(modell), -1);
        QVERIFY(!modell.slett(0));
        QCOMPARE(regelIDatabasen(m, modell.id(0)), QStringLiteral("-1 -1 -1 111111111"));
    }

    // "Ny gruppe", a new name typed and saved with "Lagre endringer", all
    // through the main window's commands.
    void nyRedigerLagre()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        Vindu v(m);
        v.hoved->show();
        // Opening module VTS creates both the list and the form, and the form shows the first
        // group, Administrator.
        v.hoved->apneModul(QStringLiteral("VTS"));
        QVERIFY(v.liste() && v.skjema());
        QCOMPARE(v.grupper(), QStringList({"Administrator"}));
        QCOMPARE(v.skjema()->infoTittel(), QStringLiteral("Tilgangsinformasjon for Administrator"));
        QVERIFY(v.handling("actNy")->isEnabled());
        QCOMPARE(v.handling("actNy")->toolTip(), QStringLiteral("Ny gruppe"));

        // actNy writes a placeholder group named "< ny >" at once and moves both screens to it;
        // save stays off because nothing has been typed yet.
        v.handling("actNy")->trigger();
        const int ny = m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Gruppe_Tilgang_Grupper")).toInt();
        QVERIFY(ny > 1);
        QCOMPARE(gruppenavn(m, ny), QStringLiteral("< ny >"));
        QCOMPARE(v.liste()->gjeldendeId(), ny);
        QCOMPARE(v.skjema()->gjeldendeId(), ny);
        QCOMPARE(v.skjema()->infoTittel(), QStringLiteral("Tilgangsinformasjon for < ny >"));
        QVERIFY(!v.handling("actLagre")->isEnabled());

        // selectAll makes the typed text replace the placeholder name.
        v.skjema()->navnefelt()->selectAll();
        QTest::keyClicks(v.skjema()->navnefelt(), QStringLiteral("Veiledere"));
        QVERIFY(v.handling("actLagre")->isEnabled());
        QVERIFY(v.handling("actAngre")->isEnabled());
        // Saving writes the name and the list reloads, showing the new name after Administrator.
        v.handling("actLagre")->trigger();
        QCOMPARE(gruppenavn(m, ny), QStringLiteral("Veiledere"));
        QVERIFY(!v.handling("actLagre")->isEnabled());
        QCOMPARE(v.grupper(), QStringList({"Administrator", "Veiledere"}));
        QCOMPARE(v.skjema()->infoTittel(), QStringLiteral("Tilgangsinformasjon for Veiledere"));

        // Undo brings the saved name back and writes nothing.
        QTest::keyClicks(v.skjema()->navnefelt(), QStringLiteral("XX"));
        v.handling("actAngre")->trigger();
        QCOMPARE(v.skjema()->navnefelt()->text(), QStringLiteral("Veiledere"));
        QCOMPARE(gruppenavn(m, ny), QStringLiteral("Veiledere"));

        // Leaving the name field saves and shows the list on the group.
        QTest::keyClicks(v.skjema()->navnefelt(), QStringLiteral(" Øst"));
        QTest::keyClick(v.skjema()->navnefelt(), Qt::Key_Return);
        QCOMPARE(gruppenavn(m, ny), QStringLiteral("Veiledere Øst"));
        QCOMPARE(v.grupper(), QStringList({"Administrator", "Veiledere Øst"}));
        QCOMPARE(v.liste()->gjeldendeId(), ny);
        QCOMPARE(v.skjema()->gjeldendeId(), ny);
        // The whole sequence must raise no error message.
        QVERIFY2(m.meldinger().feil().isEmpty(), qPrintable(m.meldinger().feil().join('\n')));
    }

    // Another workstation renamed the group while this one had it open: the
    // save is refused with who and when, the typed name stays in the form
    // and "Lagre endringer" stays lit; the other's name is kept.
    void endretAvEnAnnenArbeidsstasjon()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int ledere = nyGruppe(m, QStringLiteral("Ledere"));
        Vindu v(m);
        v.hoved->show();
        v.hoved->apneModul(QStringLiteral("VTS"));
        // VisSkjema with "STS:Id=N" opens the form on that group.
        QCOMPARE(v.hoved->navigator().VisSkjema(QStringLiteral("STS:Id=%1").arg(ledere)), Skjemanavigator::Resultat::Vist);
        v.skjema()->navnefelt()->selectAll();
        QTest::keyClicks(v.skjema()->navnefelt(), QStringLiteral("Sjefer"));
        QVERIFY(v.handling("actLagre")->isEnabled());

        QString feil;
        // A second connection stands in for another workstation editing the same row.
        const std::unique_ptr<DbConnection> annen = DbConnection::open(t.options(), &feil);
        QVERIFY2(annen, qPrintable(feil));
        const Datasettbeskrivelse b(QStringLiteral("d_Gruppe_Tilgang_Grupper"), {QStringLiteral("GruppeNavn")});
        Datasett gruppe(annen->connectionName(), b.tabell(), QStringLiteral("Id"), b.felter());
        gruppe.settLagring({1, true, true});
        QVERIFY(gruppe.hent(ledere));
        QVERIFY(gruppe.settVerdi(QStringLiteral("GruppeNavn"), QStringLiteral("Ledelsen")));
        // After post, d_SisteLagring holds a timestamp for the row, which the refusal message must
        // quote.
        QVERIFY2(gruppe.post(), qPrintable(gruppe.feilmelding()));
        const QDateTime lagret = SqlValue::toTimestamp(m.verdi(
            QStringLiteral("SELECT Tidspunkt FROM d_SisteLagring WHERE Tabell = 'd_Gruppe_Tilgang_Grupper' AND RadId = :id"),
            {{QStringLiteral(":id"), ledere}}));
        QVERIFY(lagret.isValid());

        // The window's save is refused; the message ends with the user and the time to the minute,
        // after whatever text comes before the newline.
        v.handling("actLagre")->trigger();
        QVERIFY(!m.meldinger().feil().isEmpty());
        const QString melding = QStringLiteral("Posten er endret av Administrator %1 etter at du åpnet den.")
                                    .arg(lagret.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
        QVERIFY2(m.meldinger().feil().last().endsWith(QLatin1Char('\n') + melding), qPrintable(m.meldinger().feil().last()));
        QCOMPARE(v.skjema()->navnefelt()->text(), QStringLiteral("Sjefer"));
        QVERIFY(v.handling("actLagre")->isEnabled());
        QCOMPARE(gruppenavn(m, ledere), QStringLiteral("Ledelsen"));
    }

    // "Slett gruppe" asks first; yes moves the group to the recycle bin
    // with who, when, what and where, and the list no longer shows it.
    void slettTilSoppel_data()
    {
        QTest::addColumn<int>("svar");
        QTest::newRow("yes") << int(SvarJa);
        QTest::newRow("no") << int(SvarNei);
    }
    void slettTilSoppel()
    {
        QFETCH(int, svar);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int ledere = nyGruppe(m, QStringLiteral("Ledere"));
        nyGruppe(m, QStringLiteral("Vikarer"));
        Vindu v(m);
        v.hoved->apneModul(QStringLiteral("VTS"));
        QCOMPARE(v.hoved->navigator().VisSkjema(QStringLiteral("STS:Id=%1").arg(ledere)), Skjemanavigator::Resultat::Vist);
        QVERIFY(v.handling("actSlett")->isEnabled());
        // The answer has to be set before the trigger, because the question is asked during it.
        m.meldinger().svar(svar);
        v.handling("actSlett")->trigger();

        // Exactly one question is shown, with the group's name in its text.
        QCOMPARE(m.meldinger().viste().size(), 1);
        const Melding sporsmal = m.meldinger().viste().first();
        QCOMPARE(sporsmal.tekst, QStringLiteral("Er du sikker på at du vil slette gruppen Ledere?"));
        QCOMPARE(sporsmal.tittel, QStringLiteral("Slette valgt gruppe"));
        QSqlQuery q(t.db());
        QVERIFY(q.exec(QStringLiteral("SELECT Deleted, DeletedBy, DeletedDate, DeletedName, DeletedFrom FROM "
                                      "d_Gruppe_Tilgang_Grupper WHERE Id = %1").arg(ledere)));
        QVERIFY(q.next());
        // On no, the group keeps Deleted false, the list is unchanged and the form stays on it.
        if (svar == SvarNei) {
            QVERIFY(!SqlValue::toLogical(q.value(0)));
            QCOMPARE(v.grupper(), QStringList({"Administrator", "Ledere", "Vikarer"}));
            QCOMPARE(v.skjema()->gjeldendeId(), ledere);
            return;
        }
        // On yes, the row is kept but flagged: Deleted, the user's full name, today's date, the
        // group name and the screen name.
        QVERIFY(SqlValue::toLogical(q.value(0)));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Ada Administrator"));
        QCOMPARE(SqlValue::toDate(q.value(2)), QDate::currentDate());
        QCOMPARE(q.value(3).toString(), QStringLiteral("Ledere"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("Tilgangsstyring"));
        QCOMPARE(v.grupper(), QStringList({"Administrator", "Vikarer"}));
        // The form moved to the list's row; the group's rules stay.
        QCOMPARE(v.skjema()->gjeldendeId(), v.liste()->gjeldendeId());
        QVERIFY(v.skjema()->gjeldendeId() != ledere);
    }

    // A group that still has user accounts is not deleted: the user is told
    // how many, nothing is asked and the group stays. Deleted accounts do
    // not count.
    void slettGruppeMedBrukereNektes_data()
    {
        QTest::addColumn<int>("brukere");
        QTest::addColumn<QString>("melding");
        QTest::newRow("one") << 1 << QStringLiteral("Gruppen Ledere har 1 bruker og kan ikke slettes. Flytt brukerne til en annen gruppe først.");
        QTest::newRow("three") << 3 << QStringLiteral("Gruppen Ledere har 3 brukere og kan ikke slettes. Flytt brukerne til en annen gruppe først.");
    }
    void slettGruppeMedBrukereNektes()
    {
        QFETCH(int, brukere);
        QFETCH(QString, melding);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int ledere = nyGruppe(m, QStringLiteral("Ledere"));
        for (int i = 0; i < brukere; ++i)
            QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_Bruker (Brukernavn, Tilgang) VALUES (:n, :g)"),
                           {{":n", QStringLiteral("bruker%1").arg(i)}, {":g", ledere}}));
        // A deleted user in the same group must not be counted, so the message says 1 or 3 and not
        // 2 or 4.
        QVERIFY(m.kjor(QStringLiteral("INSERT INTO d_Bruker (Brukernavn, Tilgang, Deleted) VALUES ('borte', :g, TRUE)"),
                       {{":g", ledere}}));
        Vindu v(m);
        v.hoved->apneModul(QStringLiteral("VTS"));
        QCOMPARE(v.hoved->navigator().VisSkjema(QStringLiteral("STS:Id=%1").arg(ledere)), Skjemanavigator::Resultat::Vist);
        v.handling("actSlett")->trigger();

        // The refusal comes before any question, so nothing is shown as a question and only the
        // error is recorded.
        QVERIFY(m.meldinger().viste().isEmpty());
        QCOMPARE(m.meldinger().feil(), QStringList({melding}));
        QVERIFY(!SqlValue::toLogical(
            m.verdi(QStringLiteral("SELECT Deleted FROM d_Gruppe_Tilgang_Grupper WHERE Id = :id"), {{":id", ledere}})));
        QVERIFY(v.grupper().contains(QStringLiteral("Ledere")));
    }

    // A group that may only look: no new, no delete, nothing to edit.
    void bareLesetilgang()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        // The environment has a single rule, for VTS, and the checks below show that it grants
        // viewing only.
        Skjermmiljo m(t, {Skjermmiljo::regel(QStringLiteral("VTS"), true)});
        Vindu v(m);
        v.hoved->apneModul(QStringLiteral("VTS"));
        QVERIFY(v.skjema());
        QCOMPARE(v.skjema()->gjeldendeId(), 1);
        QVERIFY(!v.handling("actNy")->isEnabled());
        QVERIFY(!v.handling("actSlett")->isEnabled());
        QVERIFY(!v.liste()->nyGruppeHandling()->isEnabled());
        QVERIFY(v.skjema()->navnefelt()->isReadOnly());
        QVERIFY(!v.skjema()->nyTilgangKnapp()->isEnabled());
        QVERIFY(!v.skjema()->slettTilgangKnapp()->isEnabled());
        QVERIFY(v.skjema()->regler().skrivebeskyttet());
        // Typing into the read-only name field must leave no dataset marked as edited.
        QTest::keyClicks(v.skjema()->navnefelt(), QStringLiteral("x"));
        QVERIFY(!v.hoved->sporer().redigertDatasett());
    }

    // "Ny tilgang" adds a rule at once; "Slett tilgang" removes one after a yes.
    void nyOgSlettTilgang()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int gruppe = nyGruppe(m, QStringLiteral("Ledere"));
        Vindu v(m);
        // VisSkjema alone creates the form here; the module is not opened first.
        QCOMPARE(v.hoved->navigator().VisSkjema(QStringLiteral("STS:Id=%1").arg(gruppe)), Skjemanavigator::Resultat::Vist);
        TskjTilgangsstyring *s = v.skjema();
        // With no rules the grid shows its empty text and "Slett tilgang" is off.
        QVERIFY(s->rutenett()->viserTomTekst());
        QVERIFY(!s->slettTilgangKnapp()->isEnabled());
        // The rule is stored at once and becomes the current row, which turns on "Slett tilgang".
        QTest::mouseClick(s->nyTilgangKnapp(), Qt::LeftButton);
        QCOMPARE(m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_Tilgang WHERE GruppeId = :g"), {{":g", gruppe}}).toInt(), 1);
        QCOMPARE(s->rutenett()->currentIndex().row(), 0);
        QVERIFY(s->slettTilgangKnapp()->isEnabled());

        // A no leaves the rule in place; the yes that follows removes it and the grid is empty
        // again.
        m.meldinger().svar(SvarNei);
        QTest::mouseClick(s->slettTilgangKnapp(), Qt::LeftButton);
        QCOMPARE(m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_Tilgang WHERE GruppeId = :g"), {{":g", gruppe}}).toInt(), 1);
        m.meldinger().svar(SvarJa);
        QTest::mouseClick(s->slettTilgangKnapp(), Qt::LeftButton);
        QCOMPARE(m.meldinger().viste().last().tekst, QStringLiteral("Vil du fjerne tilgang til valgt modul fra tilgangsgruppen?"));
        QCOMPARE(m.meldinger().viste().last().tittel, QStringLiteral("Fjerne tilgang"));
        QCOMPARE(m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_Tilgang WHERE GruppeId = :g"), {{":g", gruppe}}).toInt(), 0);
        QVERIFY(s->rutenett()->viserTomTekst());
    }

    // A click opens the row's group at once; the arrow keys open it only
    // once the cursor has rested, and only once.
    void listenApnerRaden()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int ledere = nyGruppe(m, QStringLiteral("Ledere"));
        const int vikarer = nyGruppe(m, QStringLiteral("Vikarer"));
        Vindu v(m);
        v.hoved->show();
        v.hoved->apneModul(QStringLiteral("VTS"));
        TskjTilgangsstyringVelger *l = v.liste();
        // The injected clock lets the test decide how long the cursor has rested, in the same
        // units as naa.
        qint64 naa = 1000;
        l->settKlokke([&naa] { return naa; });
        QCOMPARE(v.skjema()->gjeldendeId(), 1);

        // Row 1 is Ledere, since Administrator is row 0; logicalIndex(0) gives the column shown
        // first, so the click lands on a visible cell.
        const QRect rad1 = l->liste()->visualRect(l->liste()->model()->index(1, l->liste()->horizontalHeader()->logicalIndex(0)));
        QTest::mouseClick(l->liste()->viewport(), Qt::LeftButton, {}, rad1.center());
        QCOMPARE(v.skjema()->gjeldendeId(), ledere);

        l->liste()->setFocus();
        // The arrow key only marks Vikarer as waiting; the form stays on Ledere.
        QTest::keyClick(l->liste(), Qt::Key_Down);
        QVERIFY(l->radVenter());
        QCOMPARE(v.skjema()->gjeldendeId(), ledere);
        // At 100 past the key press the row is still not opened, so the rest time must be longer
        // than 100.
        naa += 100;
        l->apneVentendeRad();
        QCOMPARE(v.skjema()->gjeldendeId(), ledere);
        // At 300 past the key press the waiting row opens and is cleared, so a second call would
        // open nothing.
        naa += 200;
        l->apneVentendeRad();
        QCOMPARE(v.skjema()->gjeldendeId(), vikarer);
        QVERIFY(!l->radVenter());
    }
};

QTEST_MAIN(TestTilgangsstyring)
#include "tst_tilgangsstyring.moc"
