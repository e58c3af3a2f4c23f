#include "shell/ui/datodelegat.h"
#include "shell/ui/rutenett.h"

#include <QStandardItemModel>
#include <QtTest>

// Every grid shows dates as dd.MM.yyyy, whatever the engine hands back and
// whatever the workstation's locale; other values are left alone.
class TestDatoDelegat : public QObject
{
    Q_OBJECT

private slots:
    void tekst_data()
    {
        QTest::addColumn<QVariant>("verdi");
        QTest::addColumn<QString>("vist");
        QTest::newRow("date (PostgreSQL)") << QVariant(QDate(2024, 5, 3)) << "03.05.2024";
        QTest::newRow("ISO text (SQLite)") << QVariant(QStringLiteral("2024-05-03")) << "03.05.2024";
        QTest::newRow("time stamp") << QVariant(QDateTime(QDate(2024, 5, 3), QTime(9, 7))) << "03.05.2024 09:07";
        QTest::newRow("ISO time stamp text") << QVariant(QStringLiteral("2024-05-03T09:07:00")) << "03.05.2024 09:07";
        QTest::newRow("ISO time stamp with blank") << QVariant(QStringLiteral("2024-05-03 09:07:00.123")) << "03.05.2024 09:07";
        QTest::newRow("name") << QVariant(QStringLiteral("Kari")) << "Kari";
        QTest::newRow("year only") << QVariant(QStringLiteral("2024")) << "2024";
        QTest::newRow("date inside a text") << QVariant(QStringLiteral("Slutt 2024-05-03")) << "Slutt 2024-05-03";
        QTest::newRow("impossible date") << QVariant(QStringLiteral("2024-13-40")) << "2024-13-40";
        // A number is no date: drawn as the standard delegate draws it.
        QTest::newRow("number") << QVariant(20240503) << "20,240,503";
        QTest::newRow("empty") << QVariant() << "";
    }
    void tekst()
    {
        QFETCH(QVariant, verdi);
        QFETCH(QString, vist);
        Rutenett nett;
        QStandardItemModel modell(1, 1);
        modell.setData(modell.index(0, 0), verdi);
        nett.setModel(&modell);
        auto *delegat = qobject_cast<QStyledItemDelegate *>(nett.itemDelegateForIndex(modell.index(0, 0)));
        QVERIFY(delegat);
        // A locale that writes dates otherwise must not show through.
        const QLocale amerikansk(QLocale::English, QLocale::UnitedStates);
        QCOMPARE(delegat->displayText(modell.data(modell.index(0, 0)), amerikansk), vist);
    }
};

QTEST_MAIN(TestDatoDelegat)
#include "tst_datodelegat.moc"
