/*
 * Checks the delegate a Rutenett hands out for its cells, both in drawing and in editing. Drawing
 * is tested through QStyledItemDelegate::displayText, with a US locale passed in. Editing follows
 * the view's own order: createEditor, setEditorData, the user's text, then setModelData. Each slot
 * builds its own grid over a one-cell QStandardItemModel. Error messages are captured by
 * installing a SkriptedeMeldinger through MidlertidigMeldingstjeneste for the length of the slot.
 */
#include "shell/ui/datodelegat.h"
#include "shell/ui/rutenett.h"

#include "foundation/skriptedemeldinger.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QtTest>

// Every grid shows dates as dd.MM.yyyy, whatever the engine hands back and
// whatever the workstation's locale; other values are left alone.
class TestDatoDelegat : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the cell's value and the text expected on screen.
    void tekst_data()
    {
        QTest::addColumn<QVariant>("verdi");
        QTest::addColumn<QString>("vist");
        QTest::newRow("date (PostgreSQL)") << QVariant(QDate(2024, 5, 3)) << "03.05.2024";
        QTest::newRow("ISO text (SQLite)") << QVariant(QStringLiteral("2024-05-03")) << "03.05.2024";
        // A time stamp shows hours and minutes only; seconds and a fraction such as .123 are
        // dropped.
        QTest::newRow("time stamp") << QVariant(QDateTime(QDate(2024, 5, 3), QTime(9, 7))) << "03.05.2024 09:07";
        QTest::newRow("ISO time stamp text") << QVariant(QStringLiteral("2024-05-03T09:07:00")) << "03.05.2024 09:07";
        QTest::newRow("ISO time stamp with blank") << QVariant(QStringLiteral("2024-05-03 09:07:00.123")) << "03.05.2024 09:07";
        QTest::newRow("name") << QVariant(QStringLiteral("Kari")) << "Kari";
        // Only a whole value in ISO date form is turned into a date; a bare year, a date inside
        // other text, or a month 13 is shown as it stands.
        QTest::newRow("year only") << QVariant(QStringLiteral("2024")) << "2024";
        QTest::newRow("date inside a text") << QVariant(QStringLiteral("Slutt 2024-05-03")) << "Slutt 2024-05-03";
        QTest::newRow("impossible date") << QVariant(QStringLiteral("2024-13-40")) << "2024-13-40";
        // A number is no date: drawn as the standard delegate draws it.
        QTest::newRow("number") << QVariant(20240503) << "20,240,503";
        // An invalid QVariant is shown as an empty string.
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
        // qobject_cast returns null unless the delegate derives from QStyledItemDelegate, which
        // displayText needs, so the QVERIFY fails instead of crashing.
        auto *delegat = qobject_cast<QStyledItemDelegate *>(nett.itemDelegateForIndex(modell.index(0, 0)));
        QVERIFY(delegat);
        // A locale that writes dates otherwise must not show through.
        const QLocale amerikansk(QLocale::English, QLocale::UnitedStates);
        // The value is read back through the model, so the test sees what the cell actually holds.
        QCOMPARE(delegat->displayText(modell.data(modell.index(0, 0)), amerikansk), vist);
    }

    // A date cell, also an empty one, is typed in the program's form with
    // its quick entries; a text that is no date is refused with a message.
    void redigering_data()
    {
        // Each row gives the cell's value before editing, the text typed, the value expected
        // after, and whether one error message is expected.
        QTest::addColumn<QVariant>("forVerdi");
        QTest::addColumn<QString>("skrevet");
        QTest::addColumn<QVariant>("etter");
        QTest::addColumn<bool>("melding");
        // A null QVariant of type QDate is a date cell with no date in it.
        const QVariant tom(QMetaType::fromType<QDate>());
        // The year is taken at run time because a day-and-month entry fills in the current year.
        const int ar = QDate::currentDate().year();
        QTest::newRow("full date") << tom << "05.03.2014" << QVariant(QDate(2014, 3, 5)) << false;
        // "0503" reads as day 05 and month 03, so the result is 5 March of this year.
        QTest::newRow("ddmm: this year") << QVariant(QDate(2020, 1, 1)) << "0503" << QVariant(QDate(ar, 3, 5)) << false;
        QTest::newRow("commas") << tom << "5,3,2014" << QVariant(QDate(2014, 3, 5)) << false;
        // Blank text clears the cell to a null date that keeps the date type.
        QTest::newRow("cleared") << QVariant(QDate(2020, 1, 1)) << "  " << tom << false;
        // 31 February does not exist, so the cell keeps 2020-01-01 and one message is raised.
        QTest::newRow("no date") << QVariant(QDate(2020, 1, 1)) << "31.02.2020" << QVariant(QDate(2020, 1, 1)) << true;
    }
    void redigering()
    {
        QFETCH(QVariant, forVerdi);
        QFETCH(QString, skrevet);
        QFETCH(QVariant, etter);
        QFETCH(bool, melding);
        SkriptedeMeldinger meldinger;
        // meldinger is declared first, so it outlives the installer, which is destroyed before it.
        MidlertidigMeldingstjeneste installert(meldinger);
        Rutenett nett;
        QStandardItemModel modell(1, 1);
        modell.setData(modell.index(0, 0), forVerdi, Qt::EditRole);
        nett.setModel(&modell);
        QAbstractItemDelegate *delegat = nett.itemDelegateForIndex(modell.index(0, 0));
        QWidget *editor = delegat->createEditor(nett.viewport(), {}, modell.index(0, 0));
        auto *felt = qobject_cast<QLineEdit *>(editor);
        QVERIFY(felt);
        delegat->setEditorData(felt, modell.index(0, 0));
        // The editor starts with the date in dd.MM.yyyy form, or empty for a null date.
        QCOMPARE(felt->text(), forVerdi.toDate().isValid() ? forVerdi.toDate().toString(QStringLiteral("dd.MM.yyyy")) : QString());
        felt->setText(skrevet);
        delegat->setModelData(felt, &modell, modell.index(0, 0));
        const QVariant lagret = modell.data(modell.index(0, 0), Qt::EditRole);
        // The stored type stays QDate in every row, including a cleared or refused entry.
        QCOMPARE(lagret.typeId(), int(QMetaType::QDate));
        QCOMPARE(lagret.toDate(), etter.toDate());
        QCOMPARE(meldinger.feil().size(), melding ? 1 : 0);
        if (melding)
            QVERIFY(meldinger.feil().first().contains(QStringLiteral("ikke en gyldig dato")));
        delete editor;
    }

    // Any other cell keeps the standard editor.
    void andreCellerSomFor()
    {
        Rutenett nett;
        QStandardItemModel modell(1, 1);
        modell.setData(modell.index(0, 0), QStringLiteral("Kari"), Qt::EditRole);
        nett.setModel(&modell);
        QAbstractItemDelegate *delegat = nett.itemDelegateForIndex(modell.index(0, 0));
        std::unique_ptr<QWidget> editor(delegat->createEditor(nett.viewport(), {}, modell.index(0, 0)));
        QVERIFY(editor);
        auto *felt = qobject_cast<QLineEdit *>(editor.get());
        // The check passes for any editor that is not a line edit, and for a line edit only when
        // it shows no placeholder text.
        QVERIFY(!felt || felt->placeholderText().isEmpty());
    }
};

QTEST_MAIN(TestDatoDelegat)
#include "tst_datodelegat.moc"
