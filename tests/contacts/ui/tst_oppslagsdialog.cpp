/*
 * Tests the lookup dialog TskjOppslag in several modes, the modal service DialogOppslag built on
 * it, and the agreement picker TskjTiltakOppslag. Each test seeds a fresh SQLite database with
 * KontaktRader and calls forbered with a mode and, as needed, search text, an extra filter, a
 * multi-select flag or a participant. It then reads the rows through navn and the picked ids
 * through resultat after accept. forbered is called again on the same dialog to reload it. Because
 * VisOppslag blocks in the dialog's own event loop, narDialogenVises queues the answer before the
 * call.
 */
#include "contacts/fixtur/kontaktrader.h"

#include "support/skjermmiljo.h"

#include "contacts/oppslagsporring.h"
#include "contacts/ui/dialogoppslag.h"
#include "contacts/ui/tskjoppslag.h"
#include "contacts/ui/tskjtiltakoppslag.h"

#include "shell/ui/rutenett.h"

#include "foundation/sporring.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Reads Navn from every row of the dialog's query in row order.
QStringList navn(const TskjOppslag &d)
{
    QStringList n;
    for (int rad = 0; rad < d.sporring().antall(); ++rad)
        n << d.sporring().verdi(rad, QStringLiteral("Navn")).toString();
    return n;
}

// Runs `svar` on the modal dialog as soon as it is shown.
void narDialogenVises(std::function<void(QWidget *)> svar)
{
    // A zero-delay timer fires in the first event loop that runs, which is the modal dialog's own
    // loop, so activeModalWidget is that dialog. It must be queued before the blocking call. A
    // failed QVERIFY here only returns from the lambda.
    QTimer::singleShot(0, qApp, [svar] {
        QWidget *w = QApplication::activeModalWidget();
        QVERIFY(w);
        svar(w);
    });
}

}

class TestOppslagsdialog : public QObject
{
    Q_OBJECT

private slots:
    // One pick in person mode: the search text starts the list, Ok gives
    // the focused row's contact.
    void velgPerson()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo miljo(t);
        KontaktRader r(t.db());
        const int kari = r.person(QStringLiteral("Kari"), QStringLiteral("Hansen"));
        const int per = r.person(QStringLiteral("Per"), QStringLiteral("Berg-Olsen"));
        QVERIFY(kari && per);

        TskjOppslag d(miljo.kontekst().data(), miljo.kontekst().tilgang(), miljo.kontekst().meldingstjeneste());
        // The search text given to forbered fills the field and runs the list at once, with no
        // Enter needed.
        d.forbered(OppslagModus::Person, QStringLiteral("hansen"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Velg kontakt"));
        QCOMPARE(d.sokefelt()->text(), QStringLiteral("hansen"));
        QCOMPARE(d.sokefelt()->placeholderText(), QStringLiteral("Søk etter fornavn, etternavn eller fødselsdato ..."));
        QCOMPARE(navn(d), QStringList {"Hansen, Kari"});

        d.sokefelt()->setText(QStringLiteral("olsen"));
        QTest::keyClick(d.sokefelt(), Qt::Key_Return);
        QCOMPARE(navn(d), QStringList {"Berg-Olsen, Per"});
        // Only Per's row is listed, so it is the focused row and Ok gives his id.
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.resultat().ider, QList<int> {per});

        // Reloading with text that matches nothing shows the empty-list text. Ok then picks
        // nothing, and id() gives -1.
        d.forbered(OppslagModus::Person, QStringLiteral("ingen slik"));
        QVERIFY(navn(d).isEmpty());
        QCOMPARE(d.liste()->tomTekst(), QStringLiteral("Ingen kontakter funnet"));
        d.accept();
        QVERIFY(!d.resultat().valgt());
        QCOMPARE(d.resultat().id(), -1);
    }

    // Several departments when the caller asks for it, in list order.
    void flereAvdelinger()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo miljo(t);
        KontaktRader r(t.db());
        const int nord = r.avdeling(QStringLiteral("Nord"));
        const int sor = r.avdeling(QStringLiteral("Sør"));
        QVERIFY(nord && sor && r.avdeling(QStringLiteral("Vest")));

        TskjOppslag d(miljo.kontekst().data(), miljo.kontekst().tilgang(), miljo.kontekst().meldingstjeneste());
        // The fourth argument true allows several rows, which gives ExtendedSelection.
        d.forbered(OppslagModus::Avdeling, {}, {}, true);
        QCOMPARE(d.liste()->selectionMode(), QAbstractItemView::ExtendedSelection);
        // At least 3, because the database may hold departments besides the three seeded here.
        QVERIFY(navn(d).size() >= 3);
        // Clears any row the dialog selected itself, so only the two selects below count.
        d.liste()->clearSelection();
        const int radSor = navn(d).indexOf(QStringLiteral("Sør"));
        const int radNord = navn(d).indexOf(QStringLiteral("Nord"));
        QItemSelectionModel *valg = d.liste()->selectionModel();
        valg->select(d.liste()->model()->index(radSor, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        valg->select(d.liste()->model()->index(radNord, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        d.accept();
        // Sør is selected before Nord, but the ids come back in list order.
        QCOMPARE(d.resultat().ider, (QList<int> {nord, sor}));

        // Without the caller's leave a single row is picked.
        d.forbered(OppslagModus::Avdeling, QStringLiteral("sør"));
        QCOMPARE(d.liste()->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(navn(d), QStringList {"Sør"});
        d.accept();
        QCOMPARE(d.resultat().ider, QList<int> {sor});
    }

    // Text templates for a participant without agreements: every scheme
    // in the choice, "< Alle >" first.
    void tekstmaler()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo miljo(t);
        KontaktRader r(t.db());
        // A participant with no agreement.
        const int deltaker = r.deltaker(r.person(QStringLiteral("Ny"), QStringLiteral("Deltaker")));
        // One template is created with -1 and one with 1 as the second argument.
        const int felles = r.mal(QStringLiteral("Felles brev"), -1);
        QVERIFY(deltaker && felles && r.mal(QStringLiteral("JK-brev"), 1));

        TskjOppslag d(miljo.kontekst().data(), miljo.kontekst().tilgang(), miljo.kontekst().meldingstjeneste());
        // The fifth argument is the participant, which makes the sortering choice visible. "< Alle
        // >" lists both templates, and entry 1 leaves only the template created with -1.
        d.forbered(OppslagModus::Tekstmal, {}, {}, false, deltaker);
        QVERIFY(!d.sortering()->isHidden());
        QCOMPARE(d.sortering()->currentText(), QStringLiteral("< Alle >"));
        QVERIFY(d.sortering()->findText(QStringLiteral("<JK>")) >= 2);
        QCOMPARE(navn(d).size(), 2);
        d.sortering()->setCurrentIndex(1);
        QCOMPARE(navn(d), QStringList {"Felles brev"});
        d.accept();
        QCOMPARE(d.resultat().id(), felles);
    }

    // A user limited to one department finds only that department's
    // participants, and a user limited to own contacts only those.
    void visesBareSynlige()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        KontaktRader r(t.db());
        const int nord = r.avdeling(QStringLiteral("Nord"));
        const int sor = r.avdeling(QStringLiteral("Sør"));
        // Participants are limited to department Nord, and contacts to owner 1.
        TTilgang deltakere = Skjermmiljo::regel(QStringLiteral("VDT"), true);
        deltakere.Avdeling = nord;
        TTilgang kontakter = Skjermmiljo::regel(QStringLiteral("VKO"), true);
        kontakter.Eier = 1;
        Skjermmiljo miljo(t, {deltakere, kontakter});
        // Creates a contact with the given owner and returns its id, or 0.
        const auto person = [&](const char *fornavn, const char *etternavn, int eier) {
            KontaktRader::Kontakt k;
            k.fornavn = QString::fromUtf8(fornavn);
            k.etternavn = QString::fromUtf8(etternavn);
            k.eierId = eier;
            return r.kontakt(k);
        };
        // Creates a participant and an agreement, then moves the agreement to the department with
        // plain SQL. It is true only if every step succeeds.
        const auto deltaker = [&](int kontakt, int avdeling) {
            const int d = r.deltaker(kontakt);
            const int a = r.avtale(d, 1, QDate(2020, 1, 1));
            return d && a && miljo.kjor(QStringLiteral("UPDATE d_Avtale SET AvdelingId = :a WHERE Id = :id"),
                                        {{":a", avdeling}, {":id", a}});
        };
        // Ida is in Nord and Ulf in Sør, both with owner 1. Alf has owner 99 and is not a
        // participant.
        QVERIFY(nord && sor && deltaker(person("Ida", "Innenfor", 1), nord) && deltaker(person("Ulf", "Utenfor", 1), sor)
                && person("Alf", "Annen", 99));

        TskjOppslag d(miljo.kontekst().data(), miljo.kontekst().tilgang(), miljo.kontekst().meldingstjeneste());
        d.forbered(OppslagModus::Deltaker, QString());
        QVERIFY(navn(d).contains(QStringLiteral("Innenfor, Ida")));
        QVERIFY(!navn(d).contains(QStringLiteral("Utenfor, Ulf")));
        // Searching for Ulf by name does not get past the department limit.
        d.forbered(OppslagModus::Deltaker, QStringLiteral("Utenfor"));
        QVERIFY(navn(d).isEmpty());

        // Person mode follows the owner rule: Ida (owner 1) is listed, Alf (owner 99) is not.
        d.forbered(OppslagModus::Person, QString());
        QVERIFY(navn(d).contains(QStringLiteral("Innenfor, Ida")));
        QVERIFY(!navn(d).contains(QStringLiteral("Annen, Alf")));
    }

    // A list that cannot be run says so and is logged; nothing is picked.
    void feilVedAktivering()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo miljo(t);
        TskjOppslag d(miljo.kontekst().data(), miljo.kontekst().tilgang(), miljo.kontekst().meldingstjeneste());
        // The third argument is an extra filter on a column that does not exist, so the list
        // cannot be run. Exactly one error message is reported.
        d.forbered(OppslagModus::Person, {}, QStringLiteral("IngenSlikKolonne = 1"));
        QCOMPARE(miljo.meldinger().feil(), QStringList {"Det oppstod en feil ved aktivering av søkelisten"});
        d.accept();
        QVERIFY(!d.resultat().valgt());
    }

    // The service the program gives its session: modal dialogs whose close
    // button and "Avbryt" pick nothing, and whose Ok picks the row.
    void dialogtjeneste()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo miljo(t);
        KontaktRader r(t.db());
        const int firma = r.firma(QStringLiteral("Øvre Bygg AS"), QStringLiteral("987654321"));
        QVERIFY(firma);

        auto tjeneste = std::make_unique<DialogOppslag>(miljo.kontekst().data(), miljo.kontekst().tilgang(), miljo.kontekst().meldingstjeneste());

        // Closing the window picks nothing.
        narDialogenVises([](QWidget *w) { w->close(); });
        QVERIFY(!tjeneste->VisOppslag(QStringLiteral("øvre"), OppslagModus::Firma).valgt());

        // reject is called through the meta-object because only a QWidget is at hand.
        narDialogenVises([](QWidget *w) { QMetaObject::invokeMethod(w, "reject"); });
        QVERIFY(!tjeneste->VisOppslag(QStringLiteral("øvre"), OppslagModus::Firma).valgt());

        narDialogenVises([](QWidget *w) {
            auto *d = qobject_cast<TskjOppslag *>(w);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QStringLiteral("Velg firma"));
            d->accept();
        });
        // "ØVRE" in capitals still finds "Øvre Bygg AS", and Ok gives its id.
        QCOMPARE(tjeneste->VisOppslag(QStringLiteral("ØVRE"), OppslagModus::Firma).ider, QList<int> {firma});
    }

    // The agreement picker: the active agreement first; Ok gives it, Esc
    // does not close, no agreements give 0.
    void tiltaksordning()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo miljo(t);
        KontaktRader r(t.db());
        const int d = r.deltaker(r.person(QStringLiteral("Ola"), QStringLiteral("Nordmann")));
        // The old agreement has scheme 2 and ended in 2020. The active one has scheme 1, started a
        // year ago and has no end date.
        const int gammel = r.avtale(d, 2, QDate(2020, 1, 1), QDate(2020, 12, 31));
        const int aktiv = r.avtale(d, 1, QDate::currentDate().addYears(-1));
        QVERIFY(gammel && aktiv);

        TskjTiltakOppslag dialog(miljo.kontekst().data(), d);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Velg tiltaksordning"));
        // The window has no close button.
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(dialog.liste()->count(), 2);
        // The active agreement comes first and is marked with a trailing '*'.
        QVERIFY(dialog.liste()->item(0)->text().endsWith(QLatin1Char('*')));
        // Rejecting gives 0 even though rows exist. After row 1 is chosen, Ok gives the old
        // agreement.
        dialog.reject();
        QCOMPARE(dialog.valgtAvtale(), 0);
        dialog.liste()->setCurrentRow(1);
        dialog.accept();
        QCOMPARE(dialog.valgtAvtale(), gammel);

        // d + 1000 is taken as a participant with no agreements: no rows, and Ok gives 0.
        TskjTiltakOppslag tom(miljo.kontekst().data(), d + 1000);
        QCOMPARE(tom.liste()->count(), 0);
        tom.accept();
        QCOMPARE(tom.valgtAvtale(), 0);
    }
};

QTEST_MAIN(TestOppslagsdialog)
#include "tst_oppslagsdialog.moc"
