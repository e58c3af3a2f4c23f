/*
 * Drives the contact-group screens through a main window on a test database: the group list and
 * the group form, opened as module VKG. Vindu owns the window and finds both screens by name in
 * its factory. nyKontakt and nyGruppe insert rows directly and read back the highest id. Lookup
 * and message-box answers are queued on Skjermmiljo before each click. The tests then check the
 * list rows, the form, the messages shown and the database columns.
 */
#include "support/skjermmiljo.h"

#include "contacts/ui/kontaktskjermer.h"
#include "contacts/ui/tskjkontaktgruppe.h"
#include "contacts/ui/tskjkontaktgruppevelger.h"

#include "shell/redigerbarmodell.h"
#include "shell/skjemanavigator.h"
#include "shell/ui/rutenett.h"
#include "shell/ui/tskjhoved.h"

#include "foundation/knappesett.h"
#include "foundation/sporring.h"
#include "foundation/sqlvalue.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

struct Vindu
{
    // Built with the session and registrerKontaktskjermer so the contact screens can be opened;
    // shown at once, as the mouse and key clicks need a visible window.
    explicit Vindu(Skjermmiljo &m) : hoved(std::make_unique<TskjHoved>(m.okt(), &registrerKontaktskjermer))
    {
        hoved->show();
    }
    std::unique_ptr<TskjHoved> hoved;

    TskjKontaktGruppeVelger *liste() const
    {
        // Null when the screen is not open or is of another type, which is why the tests check
        // liste() and skjema() first.
        return dynamic_cast<TskjKontaktGruppeVelger *>(hoved->fabrikk().finnes(TskjKontaktGruppeVelger::navn()));
    }
    TskjKontaktGruppe *skjema() const
    {
        return dynamic_cast<TskjKontaktGruppe *>(hoved->fabrikk().finnes(TskjKontaktGruppe::navn()));
    }
    QAction *handling(const char *navn) const { return hoved->handling(QString::fromLatin1(navn)); }
    // "Navn=antall" for every row of the list.
    QStringList rader() const
    {
        QStringList r;
        // Needs the list open; each row reads Tekst trimmed and Antall, e.g. "Styret=0".
        for (int i = 0; i < liste()->antall(); ++i)
            r << liste()->sql().verdi(i, QStringLiteral("Tekst")).toString().trimmed() + QLatin1Char('=')
                    + QString::number(liste()->sql().verdi(i, QStringLiteral("Antall")).toInt());
        return r;
    }
};

int nyKontakt(Skjermmiljo &m, const QString &fornavn, const QString &etternavn)
{
    m.kjor(QStringLiteral("INSERT INTO d_Kontakt (Fornavn, Etternavn, Person, Status) VALUES (:f, :e, TRUE, 'Aktiv')"),
           {{":f", fornavn}, {":e", etternavn}});
    // The new id is read back as the highest Id, which holds only while nothing else inserts in
    // between.
    return m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Kontakt")).toInt();
}

int nyGruppe(Skjermmiljo &m, const QString &navn)
{
    m.kjor(QStringLiteral("INSERT INTO d_Grupper (Tekst) VALUES (:t)"), {{":t", navn}});
    return m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Grupper")).toInt();
}

}

class TestKontaktgruppeskjerm : public QObject
{
    Q_OBJECT

private slots:
    // "Ny kontaktgruppe", members picked in the person lookup (the same
    // person twice), the delete refused while members count, the members
    // removed into the recycle bin, and then the group deleted - on each engine.
    void gruppensLivslop_data() { TestDatabase::addEngineRows(); }
    void gruppensLivslop()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        const int kari = nyKontakt(m, QStringLiteral("Kari"), QStringLiteral("Nordmann"));
        nyGruppe(m, QStringLiteral("Styret"));
        Vindu v(m);
        v.hoved->apneModul(QStringLiteral("VKG"));
        QVERIFY(v.liste() && v.skjema());
        QCOMPARE(v.rader(), QStringList({"Styret=0"}));
        QCOMPARE(v.handling("actNy")->toolTip(), QStringLiteral("Ny kontaktgruppe"));

        // The command creates the group row at once, so its id is read back as MAX(Id) and the new
        // group is named "<Ny>".
        v.handling("actNy")->trigger();
        const int gruppe = m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Grupper")).toInt();
        TskjKontaktGruppe *s = v.skjema();
        QCOMPARE(s->gjeldendeId(), gruppe);
        QCOMPARE(v.liste()->gjeldendeId(), gruppe);
        QCOMPARE(s->infoTittel(), QStringLiteral("Gruppeinformasjon for <Ny>"));
        QVERIFY(s->rutenett()->viserTomTekst());
        // Checks the members model for consistency through every change that follows.
        QAbstractItemModelTester tester(&s->medlemmer(), QAbstractItemModelTester::FailureReportingMode::QtTest);

        // The answer is queued before the click; the lookup asks in Person mode.
        m.oppslag().svar({kari});
        QTest::mouseClick(s->nyttMedlemKnapp(), Qt::LeftButton);
        QCOMPARE(m.oppslag().stilte().last().modus, OppslagModus::Person);
        // The same person again is accepted, giving two rows. The third click has no queued answer
        // and so cancels.
        m.oppslag().svar({kari});
        QTest::mouseClick(s->nyttMedlemKnapp(), Qt::LeftButton);
        // A cancelled lookup adds nothing.
        QTest::mouseClick(s->nyttMedlemKnapp(), Qt::LeftButton);
        QCOMPARE(s->medlemmer().rowCount(), 2);
        QCOMPARE(s->medlemmer().index(0, 0).data().toString(), QStringLiteral("Nordmann, Kari"));
        QCOMPARE(s->antallEtikett()->text(), QStringLiteral("Antall medlemmer: 2"));
        // The list's count follows the form's members without a reload by the test.
        QVERIFY(v.rader().contains(QStringLiteral("<Ny>=2")));

        v.handling("actSlett")->trigger();
        QCOMPARE(m.meldinger().viste().last().tekst,
                 QStringLiteral("Gruppen inneholder medlemmer. Vennligst fjern alle medlemmer fra gruppen før sletting."));
        // The refused delete leaves Deleted unset.
        QVERIFY(!SqlValue::toLogical(m.verdi(QStringLiteral("SELECT Deleted FROM d_Grupper WHERE Id = :g"), {{":g", gruppe}})));

        // Each round selects the first row and queues a yes before the remove button asks.
        for (int i = 0; i < 2; ++i) {
            s->rutenett()->setCurrentIndex(s->medlemmer().index(0, 0));
            m.meldinger().svar(SvarJa);
            QTest::mouseClick(s->slettMedlemKnapp(), Qt::LeftButton);
            QCOMPARE(m.meldinger().viste().last().tekst, QStringLiteral("Vil du fjerne Nordmann, Kari fra denne gruppen?"));
            QCOMPARE(m.meldinger().viste().last().tittel, QStringLiteral("Fjerne fra gruppe"));
        }
        QCOMPARE(s->medlemmer().rowCount(), 0);
        // Removed members are soft-deleted, and DeletedFrom names the group they left.
        QCOMPARE(m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_KontaktGruppe WHERE GruppeId = :g AND Deleted = TRUE "
                                        "AND DeletedFrom = 'Medlem i gruppen <Ny>'"),
                         {{":g", gruppe}})
                     .toInt(),
                 2);
        QVERIFY(v.rader().contains(QStringLiteral("<Ny>=0")));

        // The yes must be queued before the command, which asks at once.
        m.meldinger().svar(SvarJa);
        v.handling("actSlett")->trigger();
        QCOMPARE(m.meldinger().viste().last().tekst, QStringLiteral("Vil du slette gruppe \"<Ny>\"?"));
        QCOMPARE(m.meldinger().viste().last().tittel, QStringLiteral("Slette gruppe"));
        QVERIFY(SqlValue::toLogical(m.verdi(QStringLiteral("SELECT Deleted FROM d_Grupper WHERE Id = :g"), {{":g", gruppe}})));
        QCOMPARE(m.verdi(QStringLiteral("SELECT DeletedFrom FROM d_Grupper WHERE Id = :g"), {{":g", gruppe}}).toString(),
                 QStringLiteral("Grupper"));
        QCOMPARE(v.rader(), QStringList({"Styret=0"}));
        // No error message was shown at any point in the run.
        QVERIFY2(m.meldinger().feil().isEmpty(), qPrintable(m.meldinger().feil().join('\n')));
    }

    // "Ny kontaktgruppe" saves the name being typed first; a save the
    // database refuses is shown and stops the command: no new group, the
    // edit kept. Once it can be saved the command goes on.
    void nyGruppeStopperNarLagringFeiler()
    {
        // SQLite only, because the trigger below uses SQLite syntax.
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int styret = nyGruppe(m, QStringLiteral("Styret"));
        Vindu v(m);
        v.hoved->apneModul(QStringLiteral("VKG"));
        TskjKontaktGruppe *s = v.skjema();
        QVERIFY(s);
        QCOMPARE(s->gjeldendeId(), styret);
        auto *navn = s->findChild<QLineEdit *>(QStringLiteral("dtxtNavn"));
        QVERIFY(navn);
        navn->setFocus();
        navn->selectAll();
        // The typed name is still only in the field; actNy must save it before making a group.
        QTest::keyClicks(navn, QStringLiteral("Valgkomiteen"));
        // Aborts every update of d_Grupper, so saving the rename fails.
        QVERIFY(m.kjor(QStringLiteral("CREATE TRIGGER stopp BEFORE UPDATE ON d_Grupper "
                                      "BEGIN SELECT RAISE(ABORT, 'Gruppen er last'); END")));
        const int for_ = m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_Grupper")).toInt();

        v.handling("actNy")->trigger();
        QCOMPARE(m.meldinger().feil().size(), 1);
        QVERIFY2(m.meldinger().feil().first().startsWith(QStringLiteral("Endringene kunne ikke lagres.\n")),
                 qPrintable(m.meldinger().feil().first()));
        QVERIFY(m.meldinger().feil().first().contains(QStringLiteral("Gruppen er last")));
        // After the failed save no group was added, the same group stays current and the typed
        // text is kept.
        QCOMPARE(m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_Grupper")).toInt(), for_);
        QCOMPARE(s->gjeldendeId(), styret);
        QCOMPARE(navn->text(), QStringLiteral("Valgkomiteen"));

        QVERIFY(m.kjor(QStringLiteral("DROP TRIGGER stopp")));
        // With the trigger dropped the rename is saved and the new group is made; the error count
        // stays at the earlier one.
        v.handling("actNy")->trigger();
        QCOMPARE(m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_Grupper")).toInt(), for_ + 1);
        QCOMPARE(m.verdi(QStringLiteral("SELECT Tekst FROM d_Grupper WHERE Id = :g"), {{":g", styret}}).toString(),
                 QStringLiteral("Valgkomiteen"));
        QCOMPARE(m.meldinger().feil().size(), 1);
    }

    // A member whose contact is in the recycle bin is neither listed nor
    // counted, and does not keep the group from being deleted.
    void slettetKontaktTellerIkke()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int ola = nyKontakt(m, QStringLiteral("Ola"), QStringLiteral("Borte"));
        const int gruppe = nyGruppe(m, QStringLiteral("Julekort"));
        m.kjor(QStringLiteral("INSERT INTO d_KontaktGruppe (KontaktId, GruppeId) VALUES (:k, :g)"), {{":k", ola}, {":g", gruppe}});
        // The contact is soft-deleted after joining; its membership row stays as it was.
        m.kjor(QStringLiteral("UPDATE d_Kontakt SET Deleted = TRUE WHERE Id = :k"), {{":k", ola}});
        Vindu v(m);
        v.hoved->apneModul(QStringLiteral("VKG"));
        QCOMPARE(v.rader(), QStringList({"Julekort=0"}));
        QCOMPARE(v.skjema()->gjeldendeId(), gruppe);
        QCOMPARE(v.skjema()->medlemmer().rowCount(), 0);
        m.meldinger().svar(SvarJa);
        v.handling("actSlett")->trigger();
        QVERIFY(SqlValue::toLogical(m.verdi(QStringLiteral("SELECT Deleted FROM d_Grupper WHERE Id = :g"), {{":g", gruppe}})));
    }

    // A user who sees only own contacts sees only those members of a group,
    // and both the list's count and the form's count are of those.
    void skjulteMedlemmerVisesIkke()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        TTilgang egne = Skjermmiljo::regel(QStringLiteral("VKO"), true);
        egne.Eier = -2;
        Skjermmiljo m(t, {Skjermmiljo::regel(QStringLiteral("VKG"), true), egne});
        const int eva = nyKontakt(m, QStringLiteral("Eva"), QStringLiteral("Egen"));
        const int alf = nyKontakt(m, QStringLiteral("Alf"), QStringLiteral("Annen"));
        // Eva goes to owner 1 and Alf to owner 99; only Eva is expected to be seen.
        m.kjor(QStringLiteral("UPDATE d_Kontakt SET EierId = 1 WHERE Id = :k"), {{":k", eva}});
        m.kjor(QStringLiteral("UPDATE d_Kontakt SET EierId = 99 WHERE Id = :k"), {{":k", alf}});
        const int gruppe = nyGruppe(m, QStringLiteral("Venner"));
        for (int k : {eva, alf})
            m.kjor(QStringLiteral("INSERT INTO d_KontaktGruppe (KontaktId, GruppeId) VALUES (:k, :g)"), {{":k", k}, {":g", gruppe}});
        Vindu v(m);
        v.hoved->apneModul(QStringLiteral("VKG"));
        QCOMPARE(v.rader(), QStringList({"Venner=1"}));
        QCOMPARE(v.skjema()->gjeldendeId(), gruppe);
        QCOMPARE(v.skjema()->medlemmer().rowCount(), 1);
        QCOMPARE(v.skjema()->medlemmer().index(0, 0).data().toString(), QStringLiteral("Egen, Eva"));
        QCOMPARE(v.skjema()->antallEtikett()->text(), QStringLiteral("Antall medlemmer: 1"));
    }

    // The search narrows the list; a text that matches nothing shows the empty text.
    void sok()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        nyGruppe(m, QStringLiteral("Styret"));
        nyGruppe(m, QStringLiteral("Ørsta-kontoret"));
        Vindu v(m);
        v.hoved->apneModul(QStringLiteral("VKG"));
        QCOMPARE(v.rader().size(), 2);
        QLineEdit *sok = v.liste()->sokefelt();
        // setModified plus editingFinished starts the search as a finished edit would; "ørsta"
        // must match "Ørsta-kontoret".
        sok->setText(QStringLiteral("ørsta"));
        sok->setModified(true);
        emit sok->editingFinished();
        QCOMPARE(v.rader(), QStringList({"Ørsta-kontoret=0"}));
        sok->setText(QStringLiteral("finnes ikke"));
        // Return starts the search too; a text with no match leaves the list empty and showing its
        // empty text.
        QTest::keyClick(sok, Qt::Key_Return);
        QCOMPARE(v.liste()->antall(), 0);
        QVERIFY(v.liste()->liste()->viserTomTekst());
        QCOMPARE(v.liste()->liste()->tomTekst(), QStringLiteral("ingen grupper funnet"));
    }

    // Without the edit right the group and its members are read-only.
    void bareLesetilgang()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t, {Skjermmiljo::regel(QStringLiteral("VKG"), true)});
        nyGruppe(m, QStringLiteral("Styret"));
        Vindu v(m);
        v.hoved->apneModul(QStringLiteral("VKG"));
        TskjKontaktGruppe *s = v.skjema();
        QVERIFY(s && s->gjeldendeId() > 0);
        QVERIFY(s->navnefelt()->isReadOnly());
        QVERIFY(s->beskrivelsesfelt()->isReadOnly());
        QVERIFY(!s->nyttMedlemKnapp()->isEnabled());
        QVERIFY(s->medlemmer().skrivebeskyttet());
        QVERIFY(!v.handling("actNy")->isEnabled());
        QVERIFY(!v.handling("actSlett")->isEnabled());
        // Calling nyttMedlem directly still asks no lookup, so the check sits in the method and
        // not only on the disabled button.
        s->nyttMedlem();
        QVERIFY(m.oppslag().stilte().isEmpty());
    }
};

QTEST_MAIN(TestKontaktgruppeskjerm)
#include "tst_kontaktgruppeskjerm.moc"
