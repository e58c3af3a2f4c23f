/*
 * Tests the login window as a user meets it. Each test builds an Oppsett, which holds a SQLite
 * database, an installation fixture around it, fixed program values, and a login flow with a
 * window over it. klar adds the user and creates the flow and window, so any field set before it,
 * such as lastVariabler, reaches the flow. vis shows and activates the window. The Ok button stays
 * disabled until the startup checks finish, so tests wait on it with QTRY before typing. Tests
 * then type and click, and check focus, the error text, the current page, the step list and
 * whether the flow holds a session.
 */
#include "innloggingsfixtur.h"

#include "access/innloggingsforlop.h"
#include "access/ui/stegliste.h"
#include "access/ui/tfrminnlogging.h"
#include "foundation/installationsettings.h"
#include "foundation/passwordhash.h"
#include "foundation/tprog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QtTest>

// The login window as a user meets it: typing, Enter and Escape, the red
// error text, and the error overview when the installation is broken.
class TestTfrmInnlogging : public QObject
{
    Q_OBJECT

    // A window over a flow over a database with user "Kari"/"Hemmelig1".
    struct Oppsett
    {
        // installasjon is built from database, so database must be declared first. vindu is
        // declared after forlop so it is destroyed first, before the flow it refers to.
        TestDatabase database{DbEngine::SQLite};
        InnloggingsFixtur::Installasjon installasjon{database};
        TProg prog = TProg::medFasteVerdier();
        // The flow fills this record on a successful login; typesAndLogsInWithEnter reads its Navn
        // afterwards.
        TBrukerInfo bruker;
        std::unique_ptr<Innloggingsforlop> forlop;
        std::unique_ptr<TfrmInnlogging> vindu;
        // Empty unless a test sets it before klar, where it is copied into the flow's settings.
        std::function<bool(InnloggetOkt &)> lastVariabler;

        bool klar(QString *feil)
        {
            // On failure both error texts are joined into feil, so the message names whichever
            // part broke.
            if (!database.isValid() || !installasjon.gyldig()) {
                *feil = database.error() + installasjon.feil();
                return false;
            }
            // leggTilBruker returns a negative id on failure and has already written its reason
            // into feil.
            if (InnloggingsFixtur::leggTilBruker(database.db(), {QStringLiteral("Kari"), PasswordHash::lag(QStringLiteral("Hemmelig1"))},
                                                 feil) < 0)
                return false;
            Innloggingsforlop::Oppsett o;
            o.programFil = installasjon.programFil();
            o.lastVariabler = lastVariabler;
            forlop = std::make_unique<Innloggingsforlop>(prog, bruker, o);
            // The window keeps a reference to the flow, so the flow must exist before it and
            // outlive it.
            vindu = std::make_unique<TfrmInnlogging>(*forlop, prog);
            return true;
        }

        template<typename T>
        T *felt(const char *navn) const { return vindu->findChild<T *>(QLatin1String(navn)); }
    };

    // The window is made active and waited for, because key clicks and hasFocus checks depend on
    // it holding focus.
    static bool vis(Oppsett &o)
    {
        o.vindu->show();
        QApplication::setActiveWindow(o.vindu.get());
        return QTest::qWaitForWindowActive(o.vindu.get());
    }

private slots:
    void typesAndLogsInWithEnter()
    {
        Oppsett o;
        QString feil;
        QVERIFY2(o.klar(&feil), qPrintable(feil));
        auto *brukernavn = o.felt<QLineEdit>("edtBrukernavn");
        auto *passord = o.felt<QLineEdit>("edtPassord");
        auto *ok = o.felt<QPushButton>("tbtnOk");
        auto *feiltekst = o.felt<QLabel>("lblFeil");
        QVERIFY(brukernavn && passord && ok && feiltekst);
        QVERIFY(!ok->isEnabled()); // until the checks are done
        QVERIFY(vis(o));

        // QTRY polls because the startup checks run after the window is shown and enable Ok only
        // when they finish.
        QTRY_VERIFY(ok->isEnabled());
        QTRY_VERIFY(brukernavn->hasFocus());
        QVERIFY(feiltekst->isHidden());

        // Enter in the user name only moves on, even with a right password typed.
        QTest::keyClicks(passord, QStringLiteral("Hemmelig1"));
        QTest::keyClicks(brukernavn, QStringLiteral("kari"));
        QTest::keyClick(brukernavn, Qt::Key_Return);
        // Return in the user name only moves focus on; the flow has no session though a valid
        // password was already typed.
        QVERIFY(passord->hasFocus());
        QVERIFY(o.vindu->isVisible());
        QVERIFY(!o.forlop->harOkt());
        QVERIFY(feiltekst->isHidden());

        // Cleared first because keyClicks appends; the field still holds "Hemmelig1" from above.
        passord->clear();
        QTest::keyClicks(passord, QStringLiteral("feil"));
        QTest::keyClick(passord, Qt::Key_Return);
        QVERIFY(o.vindu->isVisible());
        QVERIFY(feiltekst->isVisible());
        QCOMPARE(feiltekst->text(), QStringLiteral("Feil brukernavn eller passord"));
        // After a wrong password the password field is emptied and keeps focus, while the user
        // name stays as typed.
        QCOMPARE(passord->text(), QString());
        QVERIFY(passord->hasFocus());
        QCOMPARE(brukernavn->text(), QStringLiteral("kari"));

        QTest::keyClicks(passord, QStringLiteral("Hemmelig1"));
        // Enter on the keypad is accepted as well as Return.
        QTest::keyClick(passord, Qt::Key_Enter);
        QVERIFY(!o.vindu->isVisible());
        QCOMPARE(o.vindu->result(), int(QDialog::Accepted));
        QVERIFY(o.forlop->harOkt());
        // The stored name is "Kari" as in the database, though "kari" was typed, so the name match
        // ignores case.
        QCOMPARE(o.bruker.Navn, QStringLiteral("Kari"));
        const auto *steg = o.vindu->findChild<Stegliste *>();
        // When the window closes, the database check is marked done and loading is still marked as
        // running.
        QCOMPARE(steg->merke(OppstartsSteg::KontrollererDatabase), Stegliste::Merke::Ferdig);
        QCOMPARE(steg->merke(OppstartsSteg::LasterInn), Stegliste::Merke::Arbeider);
    }

    void escapeCancels()
    {
        Oppsett o;
        QString feil;
        QVERIFY2(o.klar(&feil), qPrintable(feil));
        QVERIFY(vis(o));
        auto *brukernavn = o.felt<QLineEdit>("edtBrukernavn");
        QTRY_VERIFY(brukernavn->hasFocus());
        QTest::keyClicks(brukernavn, QStringLiteral("Kari"));
        // Escape rejects the dialog from any field without starting a login.
        QTest::keyClick(brukernavn, Qt::Key_Escape);
        QVERIFY(!o.vindu->isVisible());
        QCOMPARE(o.vindu->result(), int(QDialog::Rejected));
        QVERIFY(!o.forlop->harOkt());
    }

    // A settings value the program cannot read does not stop the start, but
    // the user sees it on the login page instead of losing the log in silence.
    void badSettingsValueIsShownAtLogin_data()
    {
        QTest::addColumn<QString>("tillegg");
        QTest::addColumn<bool>("apenInstallasjonsfil");
        QTest::addColumn<QString>("tekst");
        // The first two rows append an unreadable value to the settings file. The third appends
        // nothing and instead makes the installation file readable by group and others.
        QTest::newRow("level") << "[Logging]\nNiva=tre\n" << false
                               << "Ugyldig verdi for [Logging] Niva i konfigurasjonsfilen: \"tre\". Bruker -1 (ingen logging).";
        QTest::newRow("user count") << "[Brukere]\nAntall=mange\n" << false
                                    << "Ugyldig verdi for [Brukere] Antall i konfigurasjonsfilen: \"mange\". Bruker ingen verdi.";
        QTest::newRow("installation file open to others") << "" << true << "kan leses av andre enn eieren";
    }

    void badSettingsValueIsShownAtLogin()
    {
        QFETCH(QString, tillegg);
        QFETCH(bool, apenInstallasjonsfil);
        QFETCH(QString, tekst);
        Oppsett o;
        QString feil;
        QVERIFY2(o.klar(&feil), qPrintable(feil));
        QVERIFY(o.installasjon.settTillegg(tillegg));
        if (apenInstallasjonsfil) {
            QFile fil(InstallationSettings::filFor(o.installasjon.innstillingsfil()));
            // The file is created empty when missing so that its permissions can be set.
            if (!fil.exists())
                QVERIFY(fil.open(QIODevice::WriteOnly));
            fil.close();
            QVERIFY(fil.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        auto *advarsler = o.felt<QLabel>("lblAdvarsler");
        QVERIFY(advarsler);
        QVERIFY(vis(o));
        QTRY_VERIFY(o.felt<QPushButton>("tbtnOk")->isEnabled());
        // Bad settings do not divert to the error page: the main page shows, with the warnings
        // label.
        QCOMPARE(o.vindu->findChild<QStackedWidget *>()->currentWidget()->objectName(), QStringLiteral("Hoved"));
        QVERIFY(advarsler->isVisible());
        QVERIFY2(advarsler->text().contains(tekst), qPrintable(advarsler->text()));
    }

    void cleanSettingsShowNoWarning()
    {
        Oppsett o;
        QString feil;
        QVERIFY2(o.klar(&feil), qPrintable(feil));
        QVERIFY(vis(o));
        QTRY_VERIFY(o.felt<QPushButton>("tbtnOk")->isEnabled());
        // With nothing odd in the settings the warnings label stays hidden, so it only appears
        // when there is something to show.
        QVERIFY(o.felt<QLabel>("lblAdvarsler")->isHidden());
    }

    // Without the form registry no screen can open: the login ends in the
    // error overview, with no session and no stand-in window.
    void failedRegistryLoadEndsInTheOverview()
    {
        Oppsett o;
        int kall = 0;
        // The callback counts its calls and returns false, so loading the variables fails after a
        // right user name and password.
        o.lastVariabler = [&kall](InnloggetOkt &) {
            ++kall;
            return false;
        };
        QString feil;
        QVERIFY2(o.klar(&feil), qPrintable(feil));
        QVERIFY(vis(o));
        QTRY_VERIFY(o.felt<QPushButton>("tbtnOk")->isEnabled());
        QTest::keyClicks(o.felt<QLineEdit>("edtBrukernavn"), QStringLiteral("Kari"));
        QTest::keyClicks(o.felt<QLineEdit>("edtPassord"), QStringLiteral("Hemmelig1"));
        QTest::mouseClick(o.felt<QPushButton>("tbtnOk"), Qt::LeftButton);

        // Called exactly once, so the flow does not retry a failed load.
        QCOMPARE(kall, 1);
        QVERIFY(!o.forlop->harOkt());
        QVERIFY(o.vindu->isVisible());
        QCOMPARE(o.vindu->findChild<QStackedWidget *>()->currentWidget()->objectName(), QStringLiteral("Feiloversikt"));
        // Last in the list, after any warning the checks gave on the way.
        auto *liste = o.felt<QTreeWidget>("lstFeil");
        QVERIFY(liste->topLevelItemCount() >= 1);
        // The last row is checked because earlier rows may hold warnings from the checks.
        const QTreeWidgetItem *siste = liste->topLevelItem(liste->topLevelItemCount() - 1);
        QCOMPARE(siste->text(0), QStringLiteral("Får ikke satt systemvariabler."));
        QCOMPARE(siste->text(1), QStringLiteral("0"));
    }

    void missingDataFolderShowsTheErrorOverview()
    {
        Oppsett o;
        QString feil;
        QVERIFY2(o.klar(&feil), qPrintable(feil));
        // Points the data folder at a path that does not exist, which the startup checks catch
        // before any login.
        QVERIFY(o.installasjon.settDataMappe(QStringLiteral("/finnes/ikke")));
        QVERIFY(vis(o));

        auto *sider = o.vindu->findChild<QStackedWidget *>();
        // QTRY polls because the checks run after the window is shown.
        QTRY_COMPARE(sider->currentWidget()->objectName(), QStringLiteral("Feiloversikt"));
        auto *liste = o.felt<QTreeWidget>("lstFeil");
        QVERIFY(liste->topLevelItemCount() >= 1);
        const QTreeWidgetItem *forste = liste->topLevelItem(0);
        QCOMPARE(forste->text(0), QStringLiteral("Angitt datamappe for Vekra Tiltak finnes ikke, eller er korrupt!"));
        QCOMPARE(forste->text(1), QStringLiteral("1000"));
        // With no way to log in, focus goes to the error list and the Ok button is hidden.
        QVERIFY(liste->hasFocus());
        QVERIFY(!o.felt<QPushButton>("tbtnOk")->isVisible());
        const auto *steg = o.vindu->findChild<Stegliste *>();
        // Marked at the step that failed, the later ones not begun.
        QCOMPARE(steg->merke(OppstartsSteg::SjekkerTilkobling), Stegliste::Merke::Feilet);
        QCOMPARE(steg->merke(OppstartsSteg::SjekkerOppdateringer), Stegliste::Merke::Venter);

        auto *lukk = o.felt<QPushButton>("btnLukk");
        QCOMPARE(lukk->text(), QStringLiteral("Lukk Vekra Tiltak"));
        QTest::mouseClick(lukk, Qt::LeftButton);
        // Closing from the error page rejects the dialog, so no login follows.
        QVERIFY(!o.vindu->isVisible());
        QCOMPARE(o.vindu->result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestTfrmInnlogging)
#include "tst_tfrminnlogging.moc"
