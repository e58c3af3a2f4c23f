/*
 * Tests two conversion helpers against hand-built records: SqlVerdier renders a record's values as
 * an SQL list, and KopierFelt copies values into a target record by field name. The felt helper
 * makes a typed field and leaves it NULL when given an invalid QVariant. Each sqlVerdier row
 * places its value between an Id field and a Navn field and compares the whole rendered string.
 * Each kopierFelt row fills a fixed three-field source and a target of string fields named by the
 * row, then checks every target field.
 */
#include "foundation/konverteringsrutiner.h"

#include <QSqlField>
#include <QtTest>

// One row of the conversion to another database: the values part of its
// INSERT, and the copy into a target row of another shape.
class TestKonverteringsrutiner : public QObject
{
    Q_OBJECT

    static QSqlField felt(const QString &navn, QMetaType::Type type, const QVariant &verdi)
    {
        QSqlField f(navn, QMetaType(type));
        // A QSqlField starts out NULL, so skipping setValue produces the NULL cases in the tables.
        if (verdi.isValid())
            f.setValue(verdi);
        return f;
    }

private slots:
    void sqlVerdier_data()
    {
        // Stored as int and cast back to QMetaType::Type in sqlVerdier.
        QTest::addColumn<int>("type"); // QMetaType::Type
        QTest::addColumn<QVariant>("verdi"); // invalid: NULL
        QTest::addColumn<QString>("svar");   // empty: left out
        QTest::newRow("text trimmed and quoted") << int(QMetaType::QString) << QVariant(QStringLiteral("  Kari ")) << "'Kari'";
        QTest::newRow("apostrophe doubled") << int(QMetaType::QString) << QVariant(QStringLiteral("O'Neil")) << "'O''Neil'";
        // Both "\r\n" and a lone "\n" come out as the same CR and LF pair, so "a\r\nb\nc" gives
        // three quoted pieces joined by ASCII_CHAR(13) and ASCII_CHAR(10).
        QTest::newRow("line break") << int(QMetaType::QString) << QVariant(QStringLiteral("a\r\nb\nc"))
                                    << "'a'||ASCII_CHAR(13)||ASCII_CHAR(10)||'b'||ASCII_CHAR(13)||ASCII_CHAR(10)||'c'";
        QTest::newRow("text NULL") << int(QMetaType::QString) << QVariant() << "null";
        QTest::newRow("date") << int(QMetaType::QDate) << QVariant(QDate(2014, 3, 5)) << "'2014-03-05'";
        QTest::newRow("date NULL") << int(QMetaType::QDate) << QVariant() << "null";
        QTest::newRow("time") << int(QMetaType::QTime) << QVariant(QTime(8, 15, 2)) << "'08:15:02'";
        // Date and time are joined by a space, and the milliseconds are kept after a point.
        QTest::newRow("date and time") << int(QMetaType::QDateTime) << QVariant(QDateTime(QDate(2014, 9, 3), QTime(8, 15, 2, 417)))
                                       << "'2014-09-03 08:15:02.417'";
        QTest::newRow("integer") << int(QMetaType::Int) << QVariant(-42) << "-42";
        // A value beyond 32 bits must come out whole.
        QTest::newRow("64-bit") << int(QMetaType::LongLong) << QVariant(qlonglong(9000000000)) << "9000000000";
        QTest::newRow("integer NULL") << int(QMetaType::Int) << QVariant() << "null";
        QTest::newRow("boolean") << int(QMetaType::Bool) << QVariant(true) << "TRUE";
        QTest::newRow("boolean false") << int(QMetaType::Bool) << QVariant(false) << "FALSE";
        QTest::newRow("decimal with point") << int(QMetaType::Double) << QVariant(37.5) << "37.5";
        // Small decimals are written out in full, not in exponent form.
        QTest::newRow("small decimal, no exponent") << int(QMetaType::Double) << QVariant(0.0001) << "0.0001";
        QTest::newRow("decimal NULL") << int(QMetaType::Double) << QVariant() << "null";
        // An empty answer means the field and its separator are dropped, so the expected string is
        // just "7, 'x'".
        QTest::newRow("binary left out") << int(QMetaType::QByteArray) << QVariant(QByteArray("x")) << "";
    }

    void sqlVerdier()
    {
        QFETCH(int, type);
        QFETCH(QVariant, verdi);
        QFETCH(QString, svar);
        // Between two plain fields, so the separators show too.
        QSqlRecord rad;
        rad.append(felt(QStringLiteral("Id"), QMetaType::Int, 7));
        rad.append(felt(QStringLiteral("Verdi"), QMetaType::Type(type), verdi));
        rad.append(felt(QStringLiteral("Navn"), QMetaType::QString, QStringLiteral("x")));
        // For the integer row the expected string is "7, -42, 'x'".
        QCOMPARE(SqlVerdier(rad), svar.isEmpty() ? QStringLiteral("7, 'x'") : QStringLiteral("7, ") + svar + QStringLiteral(", 'x'"));
    }

    void kopierFelt_data()
    {
        QTest::addColumn<QStringList>("malfelt");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("kopiert");
        QTest::addColumn<QVariantList>("verdier"); // the target's values afterwards; invalid: still NULL
        QTest::newRow("same shape") << QStringList{"Id", "Navn", "Dato"} << 0 << true
                                    << QVariantList{1, QStringLiteral("Kari"), QDate(2014, 3, 5)};
        // Names match without regard to case and by name rather than position: "dato" gets the
        // date and "ID" gets 1.
        QTest::newRow("other case and order") << QStringList{"dato", "ID"} << 0 << true << QVariantList{QDate(2014, 3, 5), 1};
        // Fields before position start are not copied: Id stays NULL and only Navn is filled.
        QTest::newRow("from index 1") << QStringList{"Id", "Navn"} << 1 << true << QVariantList{QVariant(), QStringLiteral("Kari")};
        // The result is false when no field was copied, including when start lies past the end.
        QTest::newRow("nothing in common") << QStringList{"Annet"} << 0 << false << QVariantList{QVariant()};
        QTest::newRow("start past the end") << QStringList{"Id"} << 3 << false << QVariantList{QVariant()};
    }

    void kopierFelt()
    {
        QFETCH(QStringList, malfelt);
        QFETCH(int, start);
        QFETCH(bool, kopiert);
        QFETCH(QVariantList, verdier);
        QSqlRecord kilde;
        kilde.append(felt(QStringLiteral("Id"), QMetaType::Int, 1));
        kilde.append(felt(QStringLiteral("Navn"), QMetaType::QString, QStringLiteral("Kari")));
        kilde.append(felt(QStringLiteral("Dato"), QMetaType::QDate, QDate(2014, 3, 5)));
        QSqlRecord mal;
        // Every target field is typed as a string, whatever the source type.
        for (const QString &navn : malfelt)
            mal.append(QSqlField(navn, QMetaType(QMetaType::QString)));
        QCOMPARE(KopierFelt(kilde, mal, start), kopiert);
        for (int i = 0; i < mal.count(); ++i) {
            // An invalid expected value means the field must still be NULL, and QVERIFY2 names the
            // field on failure.
            if (verdier.at(i).isValid())
                QCOMPARE(mal.value(i), verdier.at(i));
            else
                QVERIFY2(mal.isNull(i), qPrintable(mal.fieldName(i)));
        }
    }
};

QTEST_GUILESS_MAIN(TestKonverteringsrutiner)
#include "tst_konverteringsrutiner.moc"
