/*
 * Tests the participant form TskjDeltaker inside a real main window with a test database. It
 * covers creating a participant from a contact, a failed creation, which tabs the rights show and
 * what the write right locks, per-row new and delete rights on five lists, deleting a participant,
 * the responsible staff list, a participant without a contact, the "Aktiv" box, a failing person
 * query, and the event log's date format. Vindu opens the form by code "SDT:Id=n" and fetches it
 * from the factory. The lookup and message helpers of Skjermmiljo take answers through svar before
 * the action that asks, and they record what was asked in stilte, viste and feil.
 */
#include "../deltakerdata.h"

#include "support/skjermmiljo.h"

#include "contacts/oppslagsporring.h"
#include "participants/deltakeransvarlige.h"
#include "participants/ui/avtaleside.h"
#include "participants/ui/deltakerkommandoer.h"
#include "participants/ui/deltakerskjermer.h"
#include "participants/ui/loggside.h"
#include "participants/ui/personaloversiktpanel.h"
#include "participants/ui/radside.h"
#include "participants/ui/tskjdeltaker.h"

#include "shell/redigerbarmodell.h"
#include "shell/skjemanavigator.h"
#include "shell/ui/rutenett.h"
#include "shell/ui/tskjhoved.h"
#include "shell/ui/tskjvelgerbase.h"

#include "support/loggfanger.h"

#include "foundation/knappesett.h"
#include "foundation/sqlvalue.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QtTest>

using namespace Deltakerdata;

namespace {

// Owns the main window with the participant screens registered; the form is fetched from its
// factory once opened.
struct Vindu
{
    explicit Vindu(Skjermmiljo &m) : hoved(std::make_unique<TskjHoved>(m.okt(), &registrerDeltakerskjermer)) {}
    std::unique_ptr<TskjHoved> hoved;

    TskjDeltaker *skjema() const
    {
        // Null until the form has been created by the factory, or if the form under that name is
        // not a TskjDeltaker.
        return dynamic_cast<TskjDeltaker *>(hoved->fabrikk().finnes(TskjDeltaker::navn()));
    }
    // Looks up a main-window action by its object name, such as "actNy" or "actSlett".
    QAction *handling(const char *navn) const { return hoved->handling(QString::fromLatin1(navn)); }
    Skjemanavigator::Resultat vis(int deltakerId) const
    {
        // Opens the form on one participant; the result is returned so tests can compare it with
        // Vist.
        return hoved->navigator().VisSkjema(QStringLiteral("SDT:Id=%1").arg(deltakerId));
    }
};

// Collects the text of only the visible tabs, in tab order; hidden tabs still count in
// sider->count() and are skipped here.
QStringList synligeFaner(const QTabWidget *sider)
{
    QStringList f;
    for (int i = 0; i < sider->count(); ++i) {
        if (sider->isTabVisible(i))
            f << sider->tabText(i);
    }
    return f;
}

int antallDeltakere(const QSqlDatabase &db)
{
    // Counts every row of d_Deltaker, whatever its flags.
    return antall(db, QStringLiteral("d_Deltaker"));
}

}

class TestTskjDeltaker : public QObject
{
    Q_OBJECT

private slots:
    // "Ny ansatt" from the main window: the person lookup with the
    // new-participant condition picks a contact; the participant, the user
    // as responsible and the first agreement are written, and the form shows
    // the new participant.
    void nyAnsattFraKontakt_data() { TestDatabase::addEngineRows(); }
    void nyAnsattFraKontakt()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        // The birth date lies exactly 30 years back, which gives the "( 30 år )" in the title
        // checked below.
        const int k = kontakt(t.db(), QStringLiteral("Kari"), QStringLiteral("Aas"), QDate::currentDate().addYears(-30));
        Vindu v(m);
        v.hoved->show();
        QCOMPARE(v.hoved->navigator().VisSkjema(QStringLiteral("SDT")), Skjemanavigator::Resultat::Vist);
        QVERIFY(v.handling("actNy")->isEnabled());
        QCOMPARE(v.handling("actNy")->toolTip(), QStringLiteral("Ny ansatt"));
        const int for_ = antallDeltakere(t.db());
        // The answer is queued before the action fires, so the lookup opened by "actNy" returns
        // contact k.
        m.oppslag().svar({k});
        v.handling("actNy")->trigger();

        // Exactly one lookup was asked, in Person mode, with the condition that excludes contacts
        // who are already participants.
        QCOMPARE(m.oppslag().stilte().size(), 1);
        QCOMPARE(m.oppslag().stilte().first().modus, OppslagModus::Person);
        QCOMPARE(m.oppslag().stilte().first().ekstraBetingelse, OppslagSporring::ikkeDeltaker());
        QCOMPARE(antallDeltakere(t.db()), for_ + 1);
        const int id = verdi(t.db(), QStringLiteral("SELECT Id FROM d_Deltaker WHERE KontaktId = ?"), {k}).toInt();
        QVERIFY(id > 0);
        // The logged-in user's contact is recorded as the responsible one.
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT AnsvarligId FROM d_Deltaker_Ansvarlig WHERE DeltakerId = ?"), {id}).toInt(),
                 m.bruker().KontaktId);
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT COUNT(*) FROM d_Avtale WHERE DeltakerId = ?"), {id}).toInt(), 1);
        QCOMPARE(v.skjema()->deltakerId(), id);
        QCOMPARE(v.skjema()->infoTittel(), QStringLiteral("Personalinformasjon for Kari Aas ( 30 år )"));
        // Personalia show the name as "surname, first name".
        QCOMPARE(v.skjema()->personalia(QStringLiteral("Navn")), QStringLiteral("Aas, Kari"));
        QVERIFY2(m.meldinger().feil().isEmpty(), qPrintable(m.meldinger().feil().join('\n')));

        // Cancelled: nothing more is written.
        v.handling("actNy")->trigger();
        // The second trigger asks the lookup again, but the participant count stays at one more
        // than before.
        QCOMPARE(m.oppslag().stilte().size(), 2);
        QCOMPARE(antallDeltakere(t.db()), for_ + 1);
    }

    // A failing write leaves nothing behind and tells the user.
    void nyAnsattFeiler()
    {
        // Runs on SQLite only, rather than on each engine row.
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int k = kontakt(t.db(), QStringLiteral("Kari"), QStringLiteral("Aas"));
        const int for_ = antallDeltakere(t.db());
        const int ansvarlige = antall(t.db(), QStringLiteral("d_Deltaker_Ansvarlig"));
        // With d_Agreement's table dropped, the write of the first agreement fails; the unchanged
        // participant and responsible counts below require the earlier writes to be undone as
        // well.
        QVERIFY(kjor(t.db(), QStringLiteral("DROP TABLE d_Avtale")));
        Vindu v(m);
        m.oppslag().svar({k});
        // The command is called directly with the window's context and returns 0 when nothing was
        // created.
        QCOMPARE(Deltakerkommandoer::nyAnsatt(v.hoved->kontekst()), 0);
        QCOMPARE(antallDeltakere(t.db()), for_);
        QCOMPARE(antall(t.db(), QStringLiteral("d_Deltaker_Ansvarlig")), ansvarlige);
        // Exactly one error reaches the user, and it starts with the fixed text.
        QCOMPARE(m.meldinger().feil().size(), 1);
        QVERIFY(m.meldinger().feil().first().startsWith(QStringLiteral("Får ikke opprettet ny ansatt.")));
    }

    // The pages the rights show, and what the write right locks.
    void siderOgLaasing_data()
    {
        QTest::addColumn<bool>("rediger");
        QTest::addColumn<bool>("bakgrunn");
        QTest::addColumn<bool>("diagnose");
        QTest::addColumn<bool>("tiltak");
        QTest::addColumn<bool>("logg");
        QTest::addColumn<QStringList>("faner");
        const QString info = QStringLiteral("Informasjon");
        const QString avt = QStringLiteral("Tiltaksordning");
        // Ampersands are doubled because QTabWidget reads a single & as a mnemonic marker; tabText
        // returns the doubled form, so the expected strings use it too.
        const QString bak = QStringLiteral("Bakgrunn && utdannelse");
        const QString diag = QStringLiteral("Tilpasning && Diagnose");
        const QString hend = QStringLiteral("Hendelseslogg");
        const QString logg = QStringLiteral("Loggføring");
        // Informasjon is always first and Hendelseslogg always last; rediger never changes the tab
        // list, and with logg the journal page Loggføring follows Informasjon.
        QTest::newRow("all") << true << true << true << true << false << QStringList {info, avt, bak, diag, hend};
        QTest::newRow("read-only") << false << true << true << true << false << QStringList {info, avt, bak, diag, hend};
        QTest::newRow("no background") << true << false << true << true << false << QStringList {info, avt, diag, hend};
        QTest::newRow("no diagnosis, read-only") << false << true << false << true << false << QStringList {info, avt, bak, hend};
        QTest::newRow("no agreements") << true << true << true << false << false << QStringList {info, bak, diag, hend};
        QTest::newRow("no detail rights") << true << false << false << false << false << QStringList {info, hend};
        QTest::newRow("journal") << true << false << false << false << true << QStringList {info, logg, hend};
        QTest::newRow("journal, read-only") << false << true << false << true << true << QStringList {info, logg, avt, bak, hend};
    }
    void siderOgLaasing()
    {
        QFETCH(bool, rediger);
        QFETCH(bool, bakgrunn);
        QFETCH(bool, diagnose);
        QFETCH(bool, tiltak);
        QFETCH(bool, logg);
        QFETCH(QStringList, faner);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        // A rule of the staff module: an all-modules rule grants every detail right.
        TTilgang regel = Skjermmiljo::regel(QStringLiteral("VDT"), true, true, true, rediger);
        regel.Bakgrunn = bakgrunn;
        regel.Diagnose = diagnose;
        regel.Tiltak = tiltak;
        regel.Logg = logg;
        Skjermmiljo m(t, {regel});
        const int d = deltaker(t.db(), kontakt(t.db(), QStringLiteral("Kari"), QStringLiteral("Aas")));
        // One background line gives the background page a row to check for editability and
        // deletion.
        QVERIFY(kjor(t.db(), QStringLiteral("INSERT INTO d_DeltakerBakgrunn (DeltakerId, Beskrivelse) VALUES (?, 'Kurs')"), {d}));
        Vindu v(m);
        QCOMPARE(v.vis(d), Skjemanavigator::Resultat::Vist);
        TskjDeltaker *s = v.skjema();
        QCOMPARE(synligeFaner(s->sider()), faner);
        // Later parts of the record are not offered at all.
        for (const char *senere : {"Turnus", "Fraværsføring", "Evaluering"}) {
            for (int i = 0; i < s->sider()->count(); ++i)
                QVERIFY(s->sider()->tabText(i) != QString::fromUtf8(senere));
        }
        // Every control that changes data follows the write right: add and delete buttons, the
        // Aktiv box, and read-only line edits.
        QCOMPARE(s->nyAnsvarligKnapp()->isEnabled(), rediger);
        QCOMPARE(s->bakgrunn()->nyKnapp()->isEnabled(), rediger);
        QCOMPARE(s->diagnoser()->nyKnapp()->isEnabled(), rediger);
        QCOMPARE(s->aktivBoks()->isEnabled(), rediger);
        QCOMPARE(s->findChild<QLineEdit *>(QStringLiteral("dtxtAnsattNr"))->isReadOnly(), !rediger);
        QCOMPARE(s->findChild<QLineEdit *>(QStringLiteral("dtxtDato"))->isReadOnly(), !rediger);
        // Navigation stays usable.
        QVERIFY(s->redigerKontaktKnapp()->isEnabled());
        if (logg) {
            // The journal page exists only when the logg right is given; the cast yields null
            // otherwise.
            auto *journal = qobject_cast<Loggside *>(s->side(DeltakerSide::Loggforing));
            QVERIFY(journal);
            s->sider()->setCurrentWidget(journal);
            QCOMPARE(journal->knapp(QStringLiteral("btnNyLogg"))->isEnabled(), rediger);
            QCOMPARE(journal->knapp(QStringLiteral("btnNyttSkjema"))->isEnabled(), rediger);
        }
        // The remaining checks need the background page, which is hidden without that right.
        if (!bakgrunn)
            return;
        s->sider()->setCurrentWidget(s->bakgrunn());
        RedigerbarModell *modell = s->bakgrunn()->modell();
        QCOMPARE(modell->rowCount(), 1);
        QCOMPARE(s->bakgrunn()->slettKnapp()->isEnabled(), rediger);
        // The row's cells are editable only with the write right.
        QCOMPARE(bool(modell->flags(modell->index(0, 0)) & Qt::ItemIsEditable), rediger);
        // Called directly rather than through the button, so a read-only form must refuse in the
        // form itself: one row in the model and in the table, or two with rediger.
        s->nyBakgrunn();
        QCOMPARE(modell->rowCount(), rediger ? 2 : 1);
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT COUNT(*) FROM d_DeltakerBakgrunn WHERE DeltakerId = ?"), {d}).toInt(),
                 rediger ? 2 : 1);
    }

    // The rows the participant form lists beside the record - agreements,
    // assisting companies, responsible staff, background and diagnosis lines
    // - are removed only with the delete right and added only with the new
    // right, both besides the write right, as the demo's groups have them:
    // the reader changes nothing, the counsellor ("Veileder") adds but
    // deletes nothing. The buttons show it, and the form's own actions
    // (what a button or key runs) refuse too.
    void radrettigheter_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<bool>("ny");
        QTest::addColumn<bool>("slett");
        QTest::addColumn<bool>("rediger");
        // One combination of rights per entry; "edit and delete without new" shows that delete
        // does not need new.
        struct Rett
        {
            const char *navn;
            bool ny, slett, rediger;
        };
        const Rett retter[] {{"read", false, false, false},
                             {"edit without delete", true, false, true},
                             {"edit and delete", true, true, true},
                             {"edit and delete without new", false, true, true}};
        // Five lists times four rights give twenty rows, named "list, right".
        for (const char *side : {"agreement", "assisting company", "responsible staff", "background", "diagnosis"}) {
            for (const Rett &r : retter)
                QTest::addRow("%s, %s", side, r.navn) << QString::fromLatin1(side) << r.ny << r.slett << r.rediger;
        }
    }
    void radrettigheter()
    {
        QFETCH(QString, side);
        QFETCH(bool, ny);
        QFETCH(bool, slett);
        QFETCH(bool, rediger);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        // As fed here, regel takes the form code, a first flag that is always true, then ny, slett
        // and rediger.
        Skjermmiljo m(t, {Skjermmiljo::regel(QStringLiteral("SDT"), true, ny, slett, rediger)});
        const int d = deltaker(t.db(), kontakt(t.db(), QStringLiteral("Kari"), QStringLiteral("Aas")));
        // The agreement is the one the agreement page selects on opening, and the assisting
        // company hangs on it.
        const int a = avtale(t.db(), d, QDate(2020, 1, 1));
        // A company is a contact with Person false; its Id is read back as the highest Id.
        QVERIFY(kjor(t.db(), QStringLiteral("INSERT INTO d_Kontakt (Etternavn, Person) VALUES ('Firma AS', ?)"),
                     {SqlValue::logical(false)}));
        const int firma = verdi(t.db(), QStringLiteral("SELECT MAX(Id) FROM d_Kontakt")).toInt();
        QVERIFY(kjor(t.db(), QStringLiteral("INSERT INTO d_DeltakerBistand (DeltakerId, TiltakId, BedriftId, Aktiv) VALUES (?, ?, ?, ?)"),
                     {d, a, firma, SqlValue::logical(true)}));
        const int anne = ansatt(t.db(), QStringLiteral("Anne"), QStringLiteral("Dahl"));
        const int bjorn = ansatt(t.db(), QStringLiteral("Bjørn"), QStringLiteral("Eng"));
        // Anne is added up front as responsible staff, so the list starts with one row.
        QCOMPARE(DeltakerAnsvarlige::leggTil(t.db(), d, {anne}), 1);
        QVERIFY(kjor(t.db(), QStringLiteral("INSERT INTO d_DeltakerBakgrunn (DeltakerId, Beskrivelse) VALUES (?, 'Kurs')"), {d}));
        QVERIFY(kjor(t.db(), QStringLiteral("INSERT INTO d_Diagnose (DeltakerId, Type, Beskrivelse) VALUES (?, 'Annet', 'Allergi')"),
                     {d}));

        Vindu v(m);
        QCOMPARE(v.vis(d), Skjemanavigator::Resultat::Vist);
        TskjDeltaker *s = v.skjema();
        auto *avtaler = qobject_cast<AvtaleSide *>(s->side(DeltakerSide::Tiltaksordning));
        QVERIFY(avtaler);
        // Counts only rows not flagged Deleted, so a removal that only sets the flag still lowers
        // the count; the company and responsible tables are counted without it.
        const QString levende = QStringLiteral(" WHERE DeltakerId = ? AND (Deleted IS NULL OR Deleted = FALSE)");
        QString tabell;
        QPushButton *nyKnapp = nullptr;
        QPushButton *slettKnapp = nullptr;
        // Each list sets its own add and remove actions; they capture locals by reference and are
        // only called inside this function.
        std::function<void()> leggTil;
        std::function<void()> fjern;
        if (side == QLatin1String("agreement") || side == QLatin1String("assisting company")) {
            s->sider()->setCurrentWidget(avtaler);
            // The agreement page starts on the seeded agreement, which the agreement and company
            // actions work on.
            QCOMPARE(avtaler->valgtAvtale(), a);
            if (side == QLatin1String("agreement")) {
                tabell = QStringLiteral("d_Avtale") + levende;
                nyKnapp = avtaler->findChild<QPushButton *>(QStringLiteral("btnNyTiltak"));
                slettKnapp = avtaler->findChild<QPushButton *>(QStringLiteral("btnSlettTiltak"));
                // Unanswered, the offer to copy gets the cautious answer: no copy.
                leggTil = [&] { avtaler->nyAvtale(); };
                // SvarJa is queued so the delete confirmation, if it is shown, is answered yes.
                fjern = [&] { m.meldinger().svar(SvarJa); avtaler->slettAvtale(); };
            } else {
                tabell = QStringLiteral("d_DeltakerBistand WHERE DeltakerId = ?");
                nyKnapp = avtaler->findChild<QPushButton *>(QStringLiteral("btnNyBistand"));
                slettKnapp = avtaler->findChild<QPushButton *>(QStringLiteral("btnSlettBistand"));
                auto *bistand = avtaler->findChild<Rutenett *>(QStringLiteral("dbgBistand"));
                // The company lookup returns the seeded company again, so an allowed add yields a
                // second row.
                leggTil = [&] { m.oppslag().svar({firma}); avtaler->nyBistand(); };
                fjern = [&, bistand] {
                    // The first company row is selected before deleting, as a user would do.
                    bistand->setCurrentIndex(bistand->model()->index(0, 0));
                    m.meldinger().svar(SvarJa);
                    avtaler->slettBistand();
                };
            }
        } else if (side == QLatin1String("responsible staff")) {
            tabell = QStringLiteral("d_Deltaker_Ansvarlig WHERE DeltakerId = ?");
            nyKnapp = s->nyAnsvarligKnapp();
            slettKnapp = s->slettAnsvarligKnapp();
            const QModelIndex forste = s->ansvarlige().index(0, 0);
            s->ansvarligListe()->setCurrentIndex(forste);
            // setCurrentIndex does not emit clicked, and the form reacts to clicked, so the signal
            // is emitted by hand.
            emit s->ansvarligListe()->clicked(forste);
            leggTil = [&] { m.oppslag().svar({bjorn}); s->nyAnsvarlig(); };
            fjern = [&] {
                // The index is fetched again when the action runs, because adding may have
                // reloaded the list.
                const QModelIndex rad = s->ansvarlige().index(0, 0);
                s->ansvarligListe()->setCurrentIndex(rad);
                m.meldinger().svar(SvarJa);
                s->slettAnsvarlig();
            };
        } else {
            const bool bakgrunn = side == QLatin1String("background");
            Radside *radside = bakgrunn ? s->bakgrunn() : s->diagnoser();
            s->sider()->setCurrentWidget(radside);
            tabell = (bakgrunn ? QStringLiteral("d_DeltakerBakgrunn") : QStringLiteral("d_Diagnose")) + levende;
            nyKnapp = radside->nyKnapp();
            slettKnapp = radside->slettKnapp();
            leggTil = [s, bakgrunn] { bakgrunn ? s->nyBakgrunn() : s->nyDiagnose(); };
            fjern = [&, s, bakgrunn, radside] {
                // Selects the first line of the page before the delete is asked for.
                radside->velgRad(0);
                m.meldinger().svar(SvarJa);
                bakgrunn ? s->slettBakgrunn() : s->slettDiagnose();
            };
        }
        // Fails if any branch left a button unset or the named button was not found.
        QVERIFY(nyKnapp && slettKnapp);
        // Every tabell string ends in "DeltakerId = ?", so d is always bound.
        const auto antallRader = [&] { return verdi(t.db(), QStringLiteral("SELECT COUNT(*) FROM ") + tabell, {d}).toInt(); };
        QCOMPARE(antallRader(), 1);
        // A button needs both its own right and the write right.
        QCOMPARE(nyKnapp->isEnabled(), ny && rediger);
        QCOMPARE(slettKnapp->isEnabled(), slett && rediger);

        leggTil();
        // An allowed add gives 2 rows, otherwise 1; for example "edit and delete without new"
        // stays at 1.
        const int etterNy = 1 + (ny && rediger ? 1 : 0);
        QCOMPARE(antallRader(), etterNy);
        // Refused before the question is asked.
        const int spurt = int(m.meldinger().viste().size());
        fjern();
        QCOMPARE(m.meldinger().viste().size() > spurt, slett && rediger);
        // For "edit and delete", 2 rows become 1; for "read", 1 stays 1.
        QCOMPARE(antallRader(), etterNy - (slett && rediger ? 1 : 0));
        QVERIFY2(m.meldinger().feil().isEmpty(), qPrintable(m.meldinger().feil().join('\n')));
    }

    // "Slett ansatt" asks first; yes moves the participant to the recycle
    // bin, and the form no longer shows it.
    void slettAnsatt_data()
    {
        QTest::addColumn<int>("svar");
        QTest::newRow("yes") << int(SvarJa);
        QTest::newRow("no") << int(SvarNei);
    }
    void slettAnsatt()
    {
        QFETCH(int, svar);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int d = deltaker(t.db(), kontakt(t.db(), QStringLiteral("Kari"), QStringLiteral("Aas")));
        Vindu v(m);
        QCOMPARE(v.vis(d), Skjemanavigator::Resultat::Vist);
        QVERIFY(v.handling("actSlett")->isEnabled());
        // The answer is queued before the action asks.
        m.meldinger().svar(svar);
        v.handling("actSlett")->trigger();
        // Exactly one question is shown, with this text and title.
        QCOMPARE(m.meldinger().viste().size(), 1);
        QCOMPARE(m.meldinger().viste().first().tekst, QStringLiteral("Er du sikker på at du vil slette Aas, Kari?"));
        QCOMPARE(m.meldinger().viste().first().tittel, QStringLiteral("Sletting av personal"));
        // Deletion sets the Deleted flag on the row; "no" leaves it unset.
        const bool slettet = SqlValue::toLogical(verdi(t.db(), QStringLiteral("SELECT Deleted FROM d_Deltaker WHERE Id = ?"), {d}));
        QCOMPARE(slettet, svar == SvarJa);
        // After a delete the list lands on another row and the form follows it.
        QCOMPARE(v.skjema()->deltakerId() == d, svar != SvarJa);
    }

    // "Følgende har tilgang": "Ny" picks staff through the lookup (staff
    // with a user account, several at once); one already listed is not
    // added again. "Slett" asks and removes the row.
    void ansvarlige()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int d = deltaker(t.db(), kontakt(t.db(), QStringLiteral("Kari"), QStringLiteral("Aas")));
        const int anne = ansatt(t.db(), QStringLiteral("Anne"), QStringLiteral("Dahl"));
        const int bjorn = ansatt(t.db(), QStringLiteral("Bjørn"), QStringLiteral("Eng"));
        Vindu v(m);
        QCOMPARE(v.vis(d), Skjemanavigator::Resultat::Vist);
        TskjDeltaker *s = v.skjema();
        // A new participant starts with no responsible staff and shows the list's empty text.
        QCOMPARE(s->ansvarlige().antall(), 0);
        QCOMPARE(s->ansvarligListe()->tomTekst(), QStringLiteral("intet personale har tilgang til valgt ansatt"));
        m.oppslag().svar({anne});
        s->nyAnsvarligKnapp()->click();
        // Anne is offered again with Bjørn; she is not added twice, so the count ends at two, not
        // three.
        m.oppslag().svar({anne, bjorn});
        s->nyAnsvarligKnapp()->click();
        // The staff lookup runs in the staff-with-user mode and allows several picks.
        QCOMPARE(m.oppslag().stilte().last().modus, OppslagModus::PersonalMedBruker);
        QVERIFY(m.oppslag().stilte().last().flervalg);
        QCOMPARE(s->ansvarlige().antall(), 2);
        QCOMPARE(verdi(t.db(), QStringLiteral("SELECT COUNT(*) FROM d_Deltaker_Ansvarlig WHERE DeltakerId = ?"), {d}).toInt(), 2);

        // Delete stays disabled until a row is selected and clicked.
        QVERIFY(!s->slettAnsvarligKnapp()->isEnabled());
        const QModelIndex forste = s->ansvarlige().index(0, 0);
        s->ansvarligListe()->setCurrentIndex(forste);
        emit s->ansvarligListe()->clicked(forste);
        QVERIFY(s->slettAnsvarligKnapp()->isEnabled());
        m.meldinger().svar(SvarJa);
        s->slettAnsvarligKnapp()->click();
        // The removal asks under the title "Fjerne tilgang" before removing the row.
        QCOMPARE(m.meldinger().viste().last().tittel, QStringLiteral("Fjerne tilgang"));
        QCOMPARE(s->ansvarlige().antall(), 1);
        // After the removal nothing is selected, so delete is disabled again.
        QVERIFY(!s->slettAnsvarligKnapp()->isEnabled());
    }

    // A participant without a person still opens, with the fixed text.
    void utenKontakt()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        // The participant row gets no KontaktId, so no person is linked.
        QVERIFY(kjor(t.db(), QStringLiteral("INSERT INTO d_Deltaker (Aktiv) VALUES (?)"), {SqlValue::logical(true)}));
        const int d = verdi(t.db(), QStringLiteral("SELECT MAX(Id) FROM d_Deltaker")).toInt();
        Vindu v(m);
        QCOMPARE(v.vis(d), Skjemanavigator::Resultat::Vist);
        QCOMPARE(v.skjema()->personalia(QStringLiteral("Navn")),
                 QStringLiteral("< ingen kobling til kontakt funnet på valgt person >"));
        // With no contact, the button for editing the contact is disabled.
        QVERIFY(!v.skjema()->redigerKontaktKnapp()->isEnabled());
        QVERIFY(m.meldinger().feil().isEmpty());
    }

    // The "Aktiv" box is stored at once, and the list (showing only the
    // active ones) no longer holds the participant.
    void aktivLagresStraks()
    {
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        const int d = deltaker(t.db(), kontakt(t.db(), QStringLiteral("Kari"), QStringLiteral("Aas")));
        // The participant gets an agreement before the list check below.
        avtale(t.db(), d, QDate(2020, 1, 1));
        Vindu v(m);
        v.hoved->show();
        QCOMPARE(v.hoved->navigator().VisSkjema(QStringLiteral("VDT")), Skjemanavigator::Resultat::Vist);
        // The list of the "VDT" screen is the navigator's active selector.
        auto *liste = dynamic_cast<TskjVelgerBase *>(v.hoved->navigator().aktivVelger());
        QVERIFY(liste);
        // Scans every row of the list's query for the participant's Id.
        const auto iListen = [liste, d] {
            for (int r = 0; r < liste->antall(); ++r) {
                if (liste->sql().verdi(r, QStringLiteral("Id")).toInt() == d)
                    return true;
            }
            return false;
        };
        QVERIFY(iListen());
        QCOMPARE(v.vis(d), Skjemanavigator::Resultat::Vist);
        QVERIFY(v.skjema()->aktivBoks()->isChecked());
        // The click unchecks the box, and the change is written at once.
        v.skjema()->aktivBoks()->click();
        QVERIFY(!SqlValue::toLogical(verdi(t.db(), QStringLiteral("SELECT Aktiv FROM d_Deltaker WHERE Id = ?"), {d})));
        // The form is not left in edit mode, so the change is stored, not pending.
        QVERIFY(!v.skjema()->sql()->redigeres());
        QVERIFY(!iListen());
    }

    // A failing person query is not "no link": the database's message is
    // shown and logged, and the fixed text stays away.
    void personFeilerVises_data() { TestDatabase::addEngineRows(); }
    void personFeilerVises()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        const int d = deltaker(t.db(), kontakt(t.db(), QStringLiteral("Kari"), QStringLiteral("Aas")));
        // Renaming the column makes a query that names TlfArb fail; the error is matched without
        // case, as engines may report the name in another case.
        QVERIFY(kjor(t.db(), QStringLiteral("ALTER TABLE d_Kontakt RENAME COLUMN TlfArb TO TlfJobb")));
        // Created before the window so it catches the log lines written while the form opens.
        Loggfanger logg;
        Vindu v(m);
        QCOMPARE(v.vis(d), Skjemanavigator::Resultat::Vist);
        const QStringList person = m.meldinger().feil().filter(QStringLiteral("Får ikke lest kontaktinformasjonen"));
        QCOMPARE(person.size(), 1);
        QVERIFY2(person.first().contains(QStringLiteral("tlfarb"), Qt::CaseInsensitive), qPrintable(person.first()));
        // The name field stays empty instead of showing the fixed no-link text.
        QVERIFY(v.skjema()->personalia(QStringLiteral("Navn")).isEmpty());
        QVERIFY(!logg.linjer.filter(QStringLiteral("tlfarb"), Qt::CaseInsensitive).isEmpty());
    }

    // "Hendelseslogg": the date of a line shows as dd.MM.yyyy on both
    // engines (one delegate for every grid), whatever the locale.
    void hendelsesdato_data() { TestDatabase::addEngineRows(); }
    void hendelsesdato()
    {
        TILTAK_TEST_DATABASE(t);
        Skjermmiljo m(t);
        const int d = deltaker(t.db(), kontakt(t.db(), QStringLiteral("Kari"), QStringLiteral("Aas")));
        const int a = avtale(t.db(), d, QDate(2020, 1, 1));
        // One history line dated 3 May 2024 for the event log.
        QVERIFY(kjor(t.db(), QStringLiteral("INSERT INTO d_AvtaleHistorikk (AvtaleId, DeltakerId, DatoEndret, Endring, EndretAv) "
                                            "VALUES (?, ?, ?, 'Ny', 'Ada')"),
                     {a, d, SqlValue::date(QDate(2024, 5, 3))}));
        Vindu v(m);
        QCOMPARE(v.vis(d), Skjemanavigator::Resultat::Vist);
        QTabWidget *sider = v.skjema()->sider();
        // The event-log tab is chosen by its text.
        for (int i = 0; i < sider->count(); ++i) {
            if (sider->tabText(i) == QLatin1String("Hendelseslogg"))
                sider->setCurrentIndex(i);
        }
        auto *nett = v.skjema()->findChild<Rutenett *>(QStringLiteral("dbgHendelser"));
        QVERIFY(nett && nett->model());
        QCOMPARE(nett->model()->rowCount(), 1);
        const QModelIndex dato = nett->model()->index(0, 0);
        // The grid's delegate is asked for the date text with a US English locale and still gives
        // dd.MM.yyyy.
        auto *delegat = qobject_cast<QStyledItemDelegate *>(nett->itemDelegateForIndex(dato));
        QVERIFY(delegat);
        QCOMPARE(delegat->displayText(dato.data(), QLocale(QLocale::English, QLocale::UnitedStates)),
                 QStringLiteral("03.05.2024"));
    }
};

// QTEST_MAIN supplies main(); the .moc include is needed for the Q_OBJECT class defined in this
// .cpp file.
QTEST_MAIN(TestTskjDeltaker)
#include "tst_tskjdeltaker.moc"
