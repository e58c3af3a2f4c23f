/*
 * Drives a shown main window through jumps between related records and through bookmarking, on
 * SQLite. Data::lag seeds two contacts who are both participants, an agreement of Kari's whose
 * first contact is Per's participant row, and a group with Kari as its member. Each test builds a
 * TskjHoved over the session and opens a starting form through its navigator by a code such as
 * "SKO:Id=5". It then presses a button, link or grid row, and reads the navigator's history, the
 * active form and the bookmark table to see where it landed.
 */
#include "support/skjermmiljo.h"

#include "catalog/ui/skjermkatalog.h"
#include "contacts/ui/tskjkontaktgruppe.h"
#include "participants/ui/avtaleside.h"
#include "shell/skjemanavigator.h"
#include "shell/skjemaregister.h"
#include "shell/ui/bokmerkelinje.h"
#include "shell/ui/rutenett.h"
#include "shell/ui/skjermikon.h"
#include "shell/ui/tskjhoved.h"
#include "shell/ui/tskjskjemabase.h"

#include "foundation/sqlvalue.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

namespace {

// The jumps between related records on the program's own screens.
enum class Hopp { DeltakerTilKontakt, KontaktTilDeltaker, AvtaleTilPerson, GruppeTilMedlem };

// Two people, Kari a participant with an agreement whose responsible is
// Per (staff), and a group with Kari as its member.
struct Data
{
    // Each Id stays 0 until lag has inserted its row, and lag's result checks that all six are
    // non-zero.
    int kari = 0;
    int kariDeltaker = 0;
    int per = 0;
    int perDeltaker = 0;
    int avtale = 0;
    int gruppe = 0;

    bool lag(Skjermmiljo &m)
    {
        const auto kontakt = [&m](const char *fornavn, const char *etternavn) {
            // QVariant::toInt on an invalid value gives 0, so a failed insert shows up as a 0 Id
            // rather than an error.
            return m.verdi(QStringLiteral("INSERT INTO d_Kontakt (Fornavn, Etternavn, Person, Status, Land) "
                                          "VALUES (:f, :e, :p, 'Aktiv', 1) RETURNING Id"),
                           {{":f", QString::fromUtf8(fornavn)}, {":e", QString::fromUtf8(etternavn)},
                            {":p", SqlValue::logical(true)}})
                .toInt();
        };
        const auto deltaker = [&m](int kontaktId) {
            return m.verdi(QStringLiteral("INSERT INTO d_Deltaker (KontaktId, Aktiv) VALUES (:k, :a) RETURNING Id"),
                           {{":k", kontaktId}, {":a", SqlValue::logical(true)}})
                .toInt();
        };
        kari = kontakt("Kari", "Nordmann");
        per = kontakt("Per", "Ansatt");
        kariDeltaker = deltaker(kari);
        perDeltaker = deltaker(per);
        // Kontakt1Id holds Per's participant Id, not his contact Id, yet the AvtaleTilPerson jump
        // is expected to land on Per's contact form.
        avtale = m.verdi(QStringLiteral("INSERT INTO d_Avtale (DeltakerId, DatoFra, Kontakt1Id) VALUES (:d, :f, :k) RETURNING Id"),
                         {{":d", kariDeltaker}, {":f", SqlValue::date(QDate(2024, 1, 1))}, {":k", perDeltaker}})
                     .toInt();
        gruppe = m.verdi(QStringLiteral("INSERT INTO d_Grupper (Tekst) VALUES ('Julekort') RETURNING Id")).toInt();
        // The && chain short-circuits, so the membership row is only written when every earlier Id
        // is non-zero.
        return kari && per && kariDeltaker && perDeltaker && avtale && gruppe
            && m.kjor(QStringLiteral("INSERT INTO d_KontaktGruppe (KontaktId, GruppeId) VALUES (:k, :g)"),
                      {{":k", kari}, {":g", gruppe}});
    }
};

QString vistKode(TskjHoved &v)
{
    // The record last shown is the history row at the current position; Escape is expected to move
    // that position back one.
    const Navigasjonshistorikk &h = v.navigator().historikk();
    return h.rad(h.pos()).Kode;
}

QImage bildeAv(const QIcon &ikon)
{
    // Rendering both icons at a fixed 16 by 16 lets two QIcon values be compared pixel for pixel
    // as images.
    return ikon.pixmap(16, 16).toImage();
}

}

// Registering Hopp as a metatype is required before QTest::addColumn<Hopp> and QFETCH can carry
// it.
Q_DECLARE_METATYPE(Hopp)

// Jumps between related records on the real screens, Escape back, and the
// bookmark made from a form.
class TestNavigasjon : public QObject
{
    Q_OBJECT

private slots:
    // Each jump kind lands on its record, and Escape in the main window goes
    // back to the record the jump was made from.
    void escapeEtterHopp_data()
    {
        QTest::addColumn<Hopp>("hopp");
        QTest::newRow("deltaker til kontakt") << Hopp::DeltakerTilKontakt;
        QTest::newRow("kontakt til deltaker") << Hopp::KontaktTilDeltaker;
        QTest::newRow("avtale til person") << Hopp::AvtaleTilPerson;
        QTest::newRow("gruppe til medlem") << Hopp::GruppeTilMedlem;
    }
    void escapeEtterHopp()
    {
        QFETCH(Hopp, hopp);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        Data d;
        QVERIFY(d.lag(m));
        TskjHoved v(m.okt(), &registrerSkjermer);
        v.show();
        // The window must be active for the Escape key click at the end to reach it.
        QApplication::setActiveWindow(&v);
        QVERIFY(QTest::qWaitForWindowActive(&v));

        QString fra, til;
        const auto apne = [&v](const QString &kode) {
            return v.navigator().VisSkjema(kode) == Skjemanavigator::Resultat::Vist;
        };
        // The active form is looked up again on every call. After the jump it gives the target
        // form, and after Escape it gives the form the last comparison expects the pane to show.
        const auto skjerm = [&v]() { return dynamic_cast<QWidget *>(v.navigator().aktivtSkjema()); };
        switch (hopp) {
        case Hopp::DeltakerTilKontakt:
            fra = QStringLiteral("SDT:Id=%1").arg(d.kariDeltaker);
            til = QStringLiteral("SKO:Id=%1").arg(d.kari);
            QVERIFY(apne(fra));
            // Clicks the participant form's btnRedigerKontakt; the expected landing is Kari's
            // contact form.
            skjerm()->findChild<QPushButton *>(QStringLiteral("btnRedigerKontakt"))->click();
            break;
        case Hopp::KontaktTilDeltaker:
            fra = QStringLiteral("SKO:Id=%1").arg(d.kari);
            til = QStringLiteral("SDT:Id=%1").arg(d.kariDeltaker);
            QVERIFY(apne(fra));
            skjerm()->findChild<QPushButton *>(QStringLiteral("btnVisPersonal"))->click();
            break;
        case Hopp::AvtaleTilPerson: {
            fra = QStringLiteral("SDT:Id=%1").arg(d.kariDeltaker);
            til = QStringLiteral("SKO:Id=%1").arg(d.per);
            QVERIFY(apne(fra));
            auto *side = skjerm()->findChild<AvtaleSide *>();
            QVERIFY(side);
            // The agreement page is loaded for Kari's participant first, since velgAvtale can only
            // pick an agreement that the page lists.
            side->visDeltaker(d.kariDeltaker);
            QVERIFY(side->velgAvtale(d.avtale));
            auto *ansvarlig = side->findChild<QLabel *>(QStringLiteral("lblKontakt1Id"));
            QVERIFY(ansvarlig);
            // Emits the responsible label's linkActivated signal directly, as a click on its link
            // would.
            emit ansvarlig->linkActivated(QStringLiteral("#"));
            break;
        }
        case Hopp::GruppeTilMedlem: {
            fra = QStringLiteral("SKG:Id=%1").arg(d.gruppe);
            til = QStringLiteral("SKO:Id=%1").arg(d.kari);
            QVERIFY(apne(fra));
            auto *gruppe = dynamic_cast<TskjKontaktGruppe *>(skjerm());
            // The group has exactly one member, Kari, so the double click on row 0 must open her
            // contact form.
            QVERIFY(gruppe && gruppe->rutenett()->model()->rowCount() == 1);
            emit gruppe->rutenett()->doubleClicked(gruppe->rutenett()->model()->index(0, 0));
            break;
        }
        }
        QCOMPARE(vistKode(v), til);
        QVERIFY(m.meldinger().feil().isEmpty());

        QTest::keyClick(&v, Qt::Key_Escape);
        QCOMPARE(vistKode(v), fra);
        // The restored form's filter equals the code minus its first four characters; for example,
        // "SDT:Id=3" gives "Id=3".
        QCOMPARE(v.navigator().aktivtSkjema()->postFilter().tekst(), fra.mid(4));
        QCOMPARE(v.skjemaRute()->currentWidget(), skjerm());
    }

    // "Lag bokmerke" on the participant and contact forms bookmarks the
    // record shown, once, with the screen's icon on its button.
    void bokmerkeFraSkjemaet_data()
    {
        QTest::addColumn<QString>("skjema");
        QTest::newRow("kontakt") << "SKO";
        QTest::newRow("deltaker") << "SDT";
    }
    void bokmerkeFraSkjemaet()
    {
        QFETCH(QString, skjema);
        TestDatabase t(DbEngine::SQLite);
        QVERIFY2(t.isValid(), qPrintable(t.error()));
        Skjermmiljo m(t);
        Data d;
        QVERIFY(d.lag(m));
        TskjHoved v(m.okt(), &registrerSkjermer);
        v.show();
        // Builds, for example, "SKO:Id=1" from Kari's contact Id, or an "SDT:Id=…" code from her
        // participant Id.
        const QString kode = skjema + QStringLiteral(":Id=%1").arg(skjema == QLatin1String("SKO") ? d.kari : d.kariDeltaker);
        QCOMPARE(v.navigator().VisSkjema(kode), Skjemanavigator::Resultat::Vist);
        auto *form = dynamic_cast<TskjSkjemaBase *>(v.navigator().aktivtSkjema());
        QVERIFY(form);
        auto *knapp = form->findChild<QToolButton *>(QStringLiteral("btnLagBokmerke"));
        QVERIFY(knapp && knapp->isVisibleTo(&v));
        knapp->click();
        // The second click on the same record must not add a second bookmark; the count below
        // expects exactly one.
        knapp->click();

        QCOMPARE(m.verdi(QStringLiteral("SELECT COUNT(*) FROM d_Bokmerker WHERE BrukerId = 1")).toInt(), 1);
        QCOMPARE(m.verdi(QStringLiteral("SELECT Kode FROM d_Bokmerker WHERE BrukerId = 1")).toString(), kode);
        QCOMPARE(m.verdi(QStringLiteral("SELECT Navn FROM d_Bokmerker WHERE BrukerId = 1")).toString(), form->infoTittel());
        QCOMPARE(v.bokmerker()->antall(), 1);
        QToolButton *bokmerke = v.bokmerker()->knapp(kode);
        QVERIFY(bokmerke);
        QCOMPARE(bokmerke->toolTip(), form->infoTittel());
        QVERIFY(!bokmerke->icon().isNull());
        // The button's icon must match the one Skjermikon gives for the registry entry of the same
        // form code.
        QCOMPARE(bildeAv(bokmerke->icon()), bildeAv(Skjermikon::ikon(m.okt().skjemaRegister.FinnSkjema(skjema))));
        // Another module's screen has another picture.
        const QString annen = skjema == QLatin1String("SKO") ? QStringLiteral("SDT") : QStringLiteral("SKO");
        QVERIFY(bildeAv(bokmerke->icon()) != bildeAv(Skjermikon::ikon(m.okt().skjemaRegister.FinnSkjema(annen))));
    }
};

QTEST_MAIN(TestNavigasjon)
#include "tst_navigasjon.moc"
