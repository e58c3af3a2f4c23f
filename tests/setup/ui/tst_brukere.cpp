/*
 * Drives the user list (VBR) and the user form (SBR) through a main window on SQLite. The helpers
 * insert contacts, participants, agreements and users with plain SQL and read d_Bruker columns
 * back. Each test checks the form's widgets and the stored row, plus the messages Skjermmiljo
 * records. Canned answers set with svar stand in for the user's reply to confirmations and to the
 * staff lookup.
 */
#include "support/skjermmiljo.h"

#include "setup/brukerregler.h"
#include "setup/ui/brukerraddelegat.h"
#include "setup/ui/brukerskjermer.h"
#include "setup/ui/tskjbruker.h"
#include "setup/ui/tskjbrukervelger.h"

#include "shell/skjemanavigator.h"
#include "shell/ui/rutenett.h"
#include "shell/ui/tskjhoved.h"

#include "access/passordsjekk.h"
#include "foundation/knappesett.h"
#include "foundation/passwordhash.h"
#include "foundation/sporring.h"
#include "foundation/sqlvalue.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

struct Vindu
{
    // The screens are registered through registrerBrukerskjermer. The Vindu is declared after the
    // Skjermmiljo, so the window is destroyed first.
    explicit Vindu(Skjermmiljo &m) : hoved(std::make_unique<TskjHoved>(m.okt(), &registrerBrukerskjermer)) {}
    std::unique_ptr<TskjHoved> hoved;

    TskjBrukerVelger *liste() const
    {
        // Null until the list has been opened.
        return dynamic_cast<TskjBrukerVelger *>(hoved->fabrikk().finnes(TskjBrukerVelger::navn()));
    }
    // Null until a user has been shown through vis.
    TskjBruker *skjema() const { return dynamic_cast<TskjBruker *>(hoved->fabrikk().finnes(TskjBruker::navn())); }
    QAction *handling(const char *navn) const { return hoved->handling(QString::fromLatin1(navn)); }
    bool vis(int id) const
    {
        // Opens the form for one user through the route "SBR:Id=<id>", and is true only when the
        // navigator reports it as Vist.
        return hoved->navigator().VisSkjema(QStringLiteral("SBR:Id=%1").arg(id)) == Skjemanavigator::Resultat::Vist;
    }
};

// A staff member with a live agreement in scheme 10; the participant's Id.
int ansatt(Skjermmiljo &m, const QString &etternavn)
{
    // Each new Id is read back with MAX(Id), which holds because nothing else inserts between the
    // two statements.
    m.kjor(QStringLiteral("INSERT INTO d_Kontakt (Person, Fornavn, Etternavn) VALUES (TRUE, 'Test', :e)"), {{":e", etternavn}});
    const int kontakt = m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Kontakt")).toInt();
    m.kjor(QStringLiteral("INSERT INTO d_Deltaker (KontaktId, Deleted) VALUES (:k, FALSE)"), {{":k", kontakt}});
    const int deltaker = m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Deltaker")).toInt();
    m.kjor(QStringLiteral("INSERT INTO d_Avtale (DeltakerId, OrdningId, Deleted) VALUES (:d, 10, FALSE)"), {{":d", deltaker}});
    return deltaker;
}

int bruker(Skjermmiljo &m, const QString &navn, int kontaktId)
{
    // Every user starts unblocked and visible, with Tilgang 1, AvdelingId -1 and the hash of
    // "Gammelt-passord". The password tests check against that hash later.
    m.kjor(QStringLiteral("INSERT INTO d_Bruker (Brukernavn, KontaktId, Sperret, Synlig, Tilgang, AvdelingId, Passord) "
                          "VALUES (:n, :k, FALSE, TRUE, 1, -1, :p)"),
           {{":n", navn}, {":k", kontaktId}, {":p", PasswordHash::lag(QStringLiteral("Gammelt-passord"))}});
    return m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Bruker")).toInt();
}

QVariant kolonne(Skjermmiljo &m, int id, const QString &navn)
{
    // The column name is spliced into the SQL text; only the Id is bound.
    return m.verdi(QStringLiteral("SELECT %1 FROM d_Bruker WHERE Id = :id").arg(navn), {{":id", id}});
}

void skriv(QLineEdit *felt, const QString &tekst)
{
    felt->setFocus();
    felt->selectAll();
    QTest::keyClicks(felt, tekst);
    QTest::keyClick(felt, Qt::Key_Return);
}

// The salmon colour as it appears in a field's style sheet; the tests use it to see whether a
// field is marked.
const QString Laks = QStringLiteral("rgb(250, 128, 114)");

}

class TestBrukere : public QObject
{
    Q_OBJECT

private slots:
    // The administrator sets another user's password in the form: the one
    // password rule, the hash stored on save, and the login takes it.
    void passordISkjemaet()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        // The Id that ansatt returns becomes kari's KontaktId, and the form's title names that
        // person.
        const int kari = bruker(m, QStringLiteral("kari"), ansatt(m, QStringLiteral("Nordmann")));
        const QString forHash = kolonne(m, kari, QStringLiteral("Passord")).toString();
        Vindu v(m);
        QVERIFY(v.vis(kari));
        TskjBruker *s = v.skjema();
        QCOMPARE(s->infoTittel(), QStringLiteral("Brukerinformasjon for Test Nordmann"));
        QCOMPARE(s->passordFelt()->echoMode(), QLineEdit::Password);
        QVERIFY(s->passordFelt()->text().isEmpty());

        // A short password is refused with the rule's message and marks nothing as edited.
        skriv(s->passordFelt(), QStringLiteral("kort123"));
        QCOMPARE(m.meldinger().feil(), QStringList {QStringLiteral("Passordet må ha minst 8 tegn.")});
        QVERIFY(!v.hoved->sporer().redigertDatasett());

        skriv(s->passordFelt(), QStringLiteral("Nytt-passord-1"));
        // An accepted password clears the field. Only the save writes the new hash.
        QVERIFY(s->passordFelt()->text().isEmpty());
        QVERIFY(v.handling("actLagre")->isEnabled());
        v.handling("actLagre")->trigger();
        const QString lagret = kolonne(m, kari, QStringLiteral("Passord")).toString();
        QVERIFY(lagret != forHash);
        QCOMPARE(PassordSjekk::sjekk(QStringLiteral("Nytt-passord-1"), lagret), PassordSjekk::Utfall::Riktig);
        QCOMPARE(PassordSjekk::sjekk(QStringLiteral("Gammelt-passord"), lagret), PassordSjekk::Utfall::Feil);
        // The one error counted is the refusal of the short password.
        QCOMPARE(m.meldinger().feil().size(), 1);
    }

    // A name another user has, in any letter case or in the recycle bin,
    // is refused on save and the edit is kept.
    void navnIBruk_data()
    {
        QTest::addColumn<QString>("skrevet");
        QTest::addColumn<QString>("melding");
        // " OLA" carries a leading space and capital letters, yet it still collides with "ola".
        // For a user in the recycle bin, the extra NavnISoppel text is appended to the message.
        QTest::newRow("live user") << " OLA" << Brukerregler::NavnIBruk;
        QTest::newRow("in the recycle bin") << "Per" << Brukerregler::NavnIBruk + Brukerregler::NavnISoppel;
    }
    void navnIBruk()
    {
        QFETCH(QString, skrevet);
        QFETCH(QString, melding);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        bruker(m, QStringLiteral("ola"), 0);
        const int per = bruker(m, QStringLiteral("per"), 0);
        m.kjor(QStringLiteral("UPDATE d_Bruker SET Deleted = TRUE WHERE Id = :id"), {{":id", per}});
        const int kari = bruker(m, QStringLiteral("kari"), 0);
        Vindu v(m);
        QVERIFY(v.vis(kari));
        skriv(v.skjema()->brukernavnFelt(), skrevet);
        // The stored name is unchanged, while the edit stays pending in the form.
        QCOMPARE(kolonne(m, kari, QStringLiteral("Brukernavn")).toString(), QStringLiteral("kari"));
        QVERIFY(!m.meldinger().feil().isEmpty());
        QVERIFY2(m.meldinger().feil().last().endsWith(melding), qPrintable(m.meldinger().feil().last()));
        QVERIFY(v.hoved->sporer().redigertDatasett());
    }

    // User 1 is never blocked or deleted, and nobody blocks or deletes his
    // own user; another user may be both.
    void hovedadministratorOgSegSelv_data()
    {
        QTest::addColumn<QString>("hvem");
        QTest::addColumn<QString>("sperre");
        QTest::addColumn<QString>("slette");
        QTest::newRow("user 1") << "admin" << Brukerregler::SperreHovedadministrator << Brukerregler::SletteHovedadministrator;
        QTest::newRow("oneself") << "selv" << Brukerregler::SperreSegSelv << Brukerregler::SletteSegSelv;
        QTest::newRow("another") << "annen" << QString() << QString();
    }
    void hovedadministratorOgSegSelv()
    {
        QFETCH(QString, hvem);
        QFETCH(QString, sperre);
        QFETCH(QString, slette);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int selv = bruker(m, QStringLiteral("selv"), 0);
        const int annen = bruker(m, QStringLiteral("annen"), 0);
        // Makes selv the logged-in user, so that showing selv tests the rule against acting on
        // oneself.
        m.bruker().Id = selv;
        m.bruker().Navn = QStringLiteral("selv");
        // Id 1 is expected to exist in a fresh database as the main administrator.
        const int id = hvem == QLatin1String("admin") ? 1 : hvem == QLatin1String("selv") ? selv : annen;
        Vindu v(m);
        QVERIFY(v.vis(id));
        TskjBruker *s = v.skjema();
        s->sperretBoks()->click();
        // An allowed click blocks the user and turns the box red. A refused one shows the message
        // and leaves the box unchecked.
        if (sperre.isEmpty()) {
            QVERIFY(s->sperretBoks()->isChecked());
            QVERIFY(s->sperretBoks()->styleSheet().contains(QStringLiteral("red")));
            v.handling("actLagre")->trigger();
            QVERIFY(SqlValue::toLogical(kolonne(m, id, QStringLiteral("Sperret"))));
        } else {
            QCOMPARE(m.meldinger().feil(), QStringList {sperre});
            QVERIFY(!s->sperretBoks()->isChecked());
            v.handling("actLagre")->trigger();
            QVERIFY(!SqlValue::toLogical(kolonne(m, id, QStringLiteral("Sperret"))));
        }
        // Answers yes to the delete confirmation in advance.
        m.meldinger().svar(SvarJa);
        v.handling("actSlett")->trigger();
        const bool slettet = SqlValue::toLogical(kolonne(m, id, QStringLiteral("Deleted")));
        QCOMPARE(slettet, slette.isEmpty());
        if (slette.isEmpty()) {
            QCOMPARE(m.meldinger().viste().last().tekst, QStringLiteral("Vil du slette brukeren: annen?"));
            QCOMPARE(m.meldinger().viste().last().tittel, QStringLiteral("Slette bruker"));
            // DeletedFrom records the screen the delete came from; trimmed in case it is padded.
            QCOMPARE(kolonne(m, id, QStringLiteral("DeletedFrom")).toString().trimmed(), QStringLiteral("Brukere"));
        } else {
            QCOMPARE(m.meldinger().feil().last(), slette);
        }
    }

    // The staff link: picked in the staff lookup, removed with Ctrl+Delete,
    // salmon while the user is linked to nobody valid.
    void ansattKobling()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int nordmann = ansatt(m, QStringLiteral("Nordmann"));
        const int kari = bruker(m, QStringLiteral("kari"), nordmann);
        Vindu v(m);
        QVERIFY(v.vis(kari));
        TskjBruker *s = v.skjema();
        QCOMPARE(s->ansattFelt()->text(), QStringLiteral("Test Nordmann"));
        QVERIFY(!s->ansattFelt()->styleSheet().contains(Laks));

        s->ansattFelt()->setFocus();
        // Ctrl+Delete clears the link and writes 0 at once, without a save, so no dataset is left
        // marked edited.
        QTest::keyClick(s->ansattFelt(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(kolonne(m, kari, QStringLiteral("KontaktId")).toInt(), 0);
        QVERIFY(s->ansattFelt()->text().isEmpty());
        QVERIFY(s->ansattFelt()->styleSheet().contains(Laks));
        // Without a link, the title falls back to the user name.
        QCOMPARE(s->infoTittel(), QStringLiteral("Brukerinformasjon for kari"));
        QVERIFY(!v.hoved->sporer().redigertDatasett());

        // Nothing picked leaves the link as it was.
        skriv(s->ansattFelt(), QStringLiteral("Nord"));
        // With no canned answer the lookup picks nothing, and both the link and the field stay
        // empty.
        QCOMPARE(kolonne(m, kari, QStringLiteral("KontaktId")).toInt(), 0);
        QVERIFY(s->ansattFelt()->text().isEmpty());

        // The next lookup will return nordmann as the picked person.
        m.oppslag().svar({nordmann});
        skriv(s->ansattFelt(), QStringLiteral("Nord"));
        // The lookup is asked in Personal mode, with the typed text as its search text.
        QCOMPARE(m.oppslag().stilte().last().modus, OppslagModus::Personal);
        QCOMPARE(m.oppslag().stilte().last().sokeTekst, QStringLiteral("Nord"));
        QCOMPARE(kolonne(m, kari, QStringLiteral("KontaktId")).toInt(), nordmann);
        QCOMPARE(s->ansattFelt()->text(), QStringLiteral("Test Nordmann"));
        QVERIFY(!s->ansattFelt()->styleSheet().contains(Laks));
    }

    // Saving the logged-in user's own row updates the running program's
    // user record at once; another user's row does not.
    void egenRadTilBrukerinfo()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int kari = bruker(m, QStringLiteral("kari"), ansatt(m, QStringLiteral("Nordmann")));
        const int ola = bruker(m, QStringLiteral("ola"), 0);
        m.bruker().Id = kari;
        m.bruker().Navn = QStringLiteral("kari");
        Vindu v(m);
        QVERIFY(v.vis(ola));
        // The user name is stored on Return, without actLagre. The logged-in user's record is
        // untouched because ola is another user.
        skriv(v.skjema()->brukernavnFelt(), QStringLiteral("ola2"));
        QCOMPARE(kolonne(m, ola, QStringLiteral("Brukernavn")).toString(), QStringLiteral("ola2"));
        QCOMPARE(m.bruker().Navn, QStringLiteral("kari"));

        QVERIFY(v.vis(kari));
        TskjBruker *s = v.skjema();
        // The department list must offer -1, the user's stored value, and must not offer -2.
        const int avdeling = s->avdelingValg()->findData(-1);
        QVERIFY(avdeling >= 0);
        QCOMPARE(s->avdelingValg()->findData(-2), -1);
        skriv(s->brukernavnFelt(), QStringLiteral("kari.n"));
        QCOMPARE(kolonne(m, kari, QStringLiteral("Brukernavn")).toString(), QStringLiteral("kari.n"));
        QCOMPARE(m.bruker().Navn, QStringLiteral("kari.n"));
        // The full name comes from the linked contact, and the department from the stored row.
        QCOMPARE(m.bruker().FulltNavn, QStringLiteral("Test Nordmann"));
        QCOMPARE(m.bruker().AvdelingId, -1);
        QVERIFY(v.liste());
        QVERIFY(m.meldinger().feil().isEmpty());
    }

    // Without the edit right nothing of the user can be changed.
    void bareLesetilgang()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        // Both rules set only their first flag; without the edit right no field may take input.
        Skjermmiljo m(t, {Skjermmiljo::regel(QStringLiteral("VBR"), true), Skjermmiljo::regel(QStringLiteral("SBR"), true)});
        const int kari = bruker(m, QStringLiteral("kari"), ansatt(m, QStringLiteral("Nordmann")));
        Vindu v(m);
        QVERIFY(v.vis(kari));
        TskjBruker *s = v.skjema();
        for (QLineEdit *felt : {s->brukernavnFelt(), s->passordFelt(), s->ansattFelt()})
            QVERIFY2(felt->isReadOnly(), qPrintable(felt->objectName()));
        for (QWidget *w : std::initializer_list<QWidget *> {s->avdelingValg(), s->tilgangValg(), s->sperretBoks(), s->nullstillKnapp()})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(!v.handling("actNy")->isEnabled());
        QVERIFY(!v.handling("actSlett")->isEnabled());
        s->ansattFelt()->setFocus();
        QTest::keyClick(s->ansattFelt(), Qt::Key_Delete, Qt::ControlModifier);
        // The slot is also called directly, so the guard must sit in fjernAnsatt itself and not
        // only in the key handling.
        s->fjernAnsatt();
        QTest::keyClicks(s->passordFelt(), QStringLiteral("Langt-nok-passord"));
        QTest::keyClick(s->passordFelt(), Qt::Key_Return);
        QVERIFY(kolonne(m, kari, QStringLiteral("KontaktId")).toInt() > 0);
        QVERIFY(!v.hoved->sporer().redigertDatasett());
        QCOMPARE(PassordSjekk::sjekk(QStringLiteral("Gammelt-passord"), kolonne(m, kari, QStringLiteral("Passord")).toString()),
                 PassordSjekk::Utfall::Riktig);
    }

    // The list: incomplete users on salmon; "Ny bruker" makes a user with
    // no name yet and shows it in the list and the form; logins are counted
    // and reset after OK.
    void listeNyOgPalogginger()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int kari = bruker(m, QStringLiteral("kari"), ansatt(m, QStringLiteral("Nordmann")));
        const int ola = bruker(m, QStringLiteral("ola"), 0);
        // Three login entries with Handling 1, which the form is expected to count as 3.
        for (int i = 0; i < 3; ++i)
            m.kjor(QStringLiteral("INSERT INTO d_BrukerLogg (BrukerId, Handling) VALUES (:id, 1)"), {{":id", kari}});
        Vindu v(m);
        v.hoved->apneModul(QStringLiteral("VBR"));
        TskjBrukerVelger *l = v.liste();
        QVERIFY(l);
        // The model tester checks the list model's consistency for the rest of the test.
        QAbstractItemModelTester tester(l->liste()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QMap<int, bool> laks;
        // Maps each user Id to whether the row is marked incomplete. The defaults in value() are
        // chosen so that a missing row fails the comparison.
        for (int r = 0; r < l->antall(); ++r)
            laks.insert(l->sql().verdi(r, QStringLiteral("Id")).toInt(), l->raddelegat().ufullstendig(r));
        QCOMPARE(laks.value(kari, true), false);
        QCOMPARE(laks.value(ola, false), true);

        QVERIFY(v.vis(kari));
        QCOMPARE(v.skjema()->paloggingerEtikett()->text(), QStringLiteral("3"));
        // Cancelling the confirmation keeps the count; answering OK resets it to 0.
        m.meldinger().svar(SvarAvbryt);
        v.skjema()->nullstillKnapp()->click();
        QCOMPARE(v.skjema()->paloggingerEtikett()->text(), QStringLiteral("3"));
        m.meldinger().svar(SvarOk);
        v.skjema()->nullstillKnapp()->click();
        QCOMPARE(m.meldinger().viste().last().tekst, QStringLiteral("Dette vil nullstille antall pålogginger for valgt bruker"));
        QCOMPARE(v.skjema()->paloggingerEtikett()->text(), QStringLiteral("0"));

        v.handling("actNy")->trigger();
        const int ny = m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Bruker")).toInt();
        QVERIFY(ny > ola);
        QVERIFY(kolonne(m, ny, QStringLiteral("Brukernavn")).isNull());
        // A new user has no name, Tilgang 2, AvdelingId -1, no staff link and FletteKlammer set.
        QCOMPARE(kolonne(m, ny, QStringLiteral("Tilgang")).toInt(), 2);
        QCOMPARE(kolonne(m, ny, QStringLiteral("AvdelingId")).toInt(), -1);
        QCOMPARE(kolonne(m, ny, QStringLiteral("KontaktId")).toInt(), 0);
        QVERIFY(SqlValue::toLogical(kolonne(m, ny, QStringLiteral("FletteKlammer"))));
        // Both the list and the form have moved to the new user.
        QCOMPARE(l->gjeldendeId(), ny);
        QCOMPARE(v.skjema()->gjeldendeId(), ny);
        // A second new user: two users without a name do not collide.
        v.handling("actNy")->trigger();
        QVERIFY(m.verdi(QStringLiteral("SELECT MAX(Id) FROM d_Bruker")).toInt() > ny);
        QVERIFY2(m.meldinger().feil().isEmpty(), qPrintable(m.meldinger().feil().join('\n')));
    }
};

QTEST_MAIN(TestBrukere)
#include "tst_brukere.moc"
