/*
 * Checks the heading Editortittel::hent builds for a d_Logg entry: owner's name, a colon, the
 * title and the registration date. The data rows cross five owner and task combinations with every
 * engine. When an entry has both owners, the participant's name is used. A task with no owner is
 * headed "Oppgave". An unknown entry gives no heading and writes an error line to the log.
 */
#include "deltakerdata.h"

#include "support/loggfanger.h"
#include "support/testdatabase.h"

#include "participants/editortittel.h"

#include "foundation/sqlvalue.h"

#include <QtTest>

using namespace Deltakerdata;

// The document editor's heading, read with one statement on both engines.
class TestEditortittel : public QObject
{
    Q_OBJECT

private slots:
    void overskrift_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("eier");
        QTest::addColumn<bool>("oppgave");
        QTest::addColumn<QString>("overskrift");
        // Each tuple: row name, owner kind ("deltaker", "kontakt", "begge" or "ingen"), whether
        // the entry is a task, and the expected heading.
        const QList<std::tuple<const char *, const char *, bool, const char *>> tilfeller {
            {"deltakerens", "deltaker", false, "Kari Aas: Notat (05.03.2024)"},
            {"deltakeren foran kontakten", "begge", false, "Kari Aas: Notat (05.03.2024)"},
            {"kontaktens", "kontakt", true, "Per Berg: Notat (05.03.2024)"},
            {"oppgave uten eier", "ingen", true, "Oppgave: Notat (05.03.2024)"},
            {"uten eier", "ingen", false, "Notat (05.03.2024)"},
        };
        for (DbEngine e : TestDatabase::engines())
            for (const auto &[navn, eier, oppgave, overskrift] : tilfeller)
                QTest::newRow(TestDatabase::rowName(QString::fromUtf8(navn), e))
                    << e << QString::fromLatin1(eier) << oppgave << QString::fromUtf8(overskrift);
    }
    void overskrift()
    {
        TILTAK_TEST_DATABASE(t);
        QFETCH(QString, eier);
        QFETCH(bool, oppgave);
        QFETCH(QString, overskrift);
        // Names padded as the old fixed-width columns held them.
        const int kari = kontakt(t.db(), QStringLiteral(" Kari "), QStringLiteral("Aas  "));
        const int per = kontakt(t.db(), QStringLiteral("Per"), QStringLiteral("Berg"));
        const int d = deltaker(t.db(), kari);
        // "begge" sets both owner Ids, so the participant-before-contact rule is exercised.
        const bool medDeltaker = eier == QLatin1String("deltaker") || eier == QLatin1String("begge");
        const bool medKontakt = eier == QLatin1String("kontakt") || eier == QLatin1String("begge");
        // A typed NULL int leaves an owner column empty. The time 23:30 shows that only the date,
        // as 05.03.2024, reaches the heading.
        QVERIFY(kjor(t.db(),
                     QStringLiteral("INSERT INTO d_Logg (DeltakerId, KontaktId, Tittel, Oppgave, DatoReg) VALUES (?, ?, ?, ?, ?)"),
                     {medDeltaker ? QVariant(d) : QVariant(QMetaType::fromType<int>()),
                      medKontakt ? QVariant(per) : QVariant(QMetaType::fromType<int>()), QStringLiteral("Notat"),
                      SqlValue::logical(oppgave), SqlValue::timestamp(QDateTime(QDate(2024, 3, 5), QTime(23, 30)))}));
        // The highest Id is taken as the entry just inserted.
        const int id = verdi(t.db(), QStringLiteral("SELECT MAX(Id) FROM d_Logg")).toInt();
        QCOMPARE(Editortittel::hent(t.db(), id), std::optional<QString>(overskrift));
    }

    // An entry that cannot be read leaves the heading as it was, and the log says so.
    void ukjentPost_data() { TestDatabase::addEngineRows(); }
    void ukjentPost()
    {
        TILTAK_TEST_DATABASE(t);
        Loggfanger logg;
        // The log level is raised before the call; the check below needs the error line to be
        // written.
        prog().LoggNiva = 3;
        // No entry was inserted in this test, so Id 999 finds nothing.
        QCOMPARE(Editortittel::hent(t.db(), 999), std::nullopt);
        QVERIFY(logg.linjer.join(QLatin1Char('\n')).contains(QStringLiteral("FEIL! Får ikke hentet ut tittel til editor")));
    }
};

QTEST_MAIN(TestEditortittel)
#include "tst_editortittel.moc"
