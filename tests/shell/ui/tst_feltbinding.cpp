/*
 * Checks Feltbinding, which ties editors to named columns of a Datasett so that what the user does
 * in an editor becomes the dataset's value. Every dataset here is built from a Datasettbeskrivelse
 * and gets its row from settInn or visRad, never from the database, so the connection name
 * "ubrukt" is not used for any query. The tests cover three things: the line edit's length limit
 * taken from the column's width, input passing to the dataset up to that width, and
 * settSkrivebeskyttet blocking writes even when an editor's own lock is undone.
 */
#include "shell/ui/feltbinding.h"

#include "database/datasettbeskrivelse.h"

#include "foundation/datasett.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>

class TestFeltbinding : public QObject
{
    Q_OBJECT

private slots:
    // A line edit bound to a text column takes as many characters as the
    // column holds; other columns, and names the dataset lacks, leave
    // QLineEdit's own limit.
    void lengdeFraKolonnen_data()
    {
        QTest::addColumn<QString>("tabell");
        QTest::addColumn<QString>("kolonne");
        QTest::addColumn<int>("maksLengde");
        // The default limit is taken from a fresh QLineEdit rather than written as a number.
        const int ingen = QLineEdit().maxLength();
        // Char and CIChar columns both give their declared width as the limit.
        QTest::newRow("Char(50)") << "d_Grupper" << "Tekst" << 50;
        QTest::newRow("Char(4)") << "d_Kontakt" << "PostNr" << 4;
        QTest::newRow("CIChar(100)") << "d_Kontakt" << "DeletedBy" << 100;
        // Memo and integer columns have no character width, so the editor keeps the default.
        QTest::newRow("memo") << "d_Kontakt" << "Adresse" << ingen;
        QTest::newRow("heltall") << "d_Kontakt" << "Land" << ingen;
        QTest::newRow("ikke i datasettet") << "d_Grupper" << "Finnesikke" << ingen;
    }
    void lengdeFraKolonnen()
    {
        QFETCH(QString, tabell);
        QFETCH(QString, kolonne);
        QFETCH(int, maksLengde);
        // In the missing-column row the dataset is built with Tekst, so the binding asks for a
        // name the dataset lacks.
        const QString felt = kolonne == QLatin1String("Finnesikke") ? QStringLiteral("Tekst") : kolonne;
        const Datasettbeskrivelse b(tabell, {felt});
        Datasett ds(QStringLiteral("ubrukt"), b.tabell(), QStringLiteral("Id"), b.felter());
        Feltbinding binding(ds);
        QLineEdit edit;
        binding.bindTekst(&edit, kolonne);
        QCOMPARE(edit.maxLength(), maksLengde);
    }

    // What the user types past the width never reaches the dataset; a memo
    // takes any length.
    void skrivingStopperVedBredden()
    {
        const Datasettbeskrivelse b(QStringLiteral("d_Grupper"), {QStringLiteral("Tekst"), QStringLiteral("Merknad")});
        Datasett ds(QStringLiteral("ubrukt"), b.tabell(), QStringLiteral("Id"), b.felter());
        Feltbinding binding(ds);
        QLineEdit navn;
        QPlainTextEdit merknad;
        binding.bindTekst(&navn, QStringLiteral("Tekst"));
        binding.bindMemo(&merknad, QStringLiteral("Merknad"));
        // settInn gives the binding a new row to write into, and the editor is checked to be
        // enabled for it.
        QVERIFY(ds.settInn());
        QVERIFY(navn.isEnabled());

        // Sixty keystrokes go in, but only fifty reach the dataset, matching the Char(50) width of
        // d_Grupper.Tekst.
        QTest::keyClicks(&navn, QString(60, QLatin1Char('x')));
        QCOMPARE(ds.verdi(QStringLiteral("Tekst")).toString(), QString(50, QLatin1Char('x')));
        const QString lang(5000, QLatin1Char('y'));
        // setPlainText sends no keystrokes, yet all 5000 characters reach the dataset.
        merknad.setPlainText(lang);
        QCOMPARE(ds.verdi(QStringLiteral("Merknad")).toString(), lang);
    }

    // Read-only, nothing a bound editor receives reaches the dataset, also
    // when the editor's own lock was got around (a paste, a box enabled
    // again); the editor shows the dataset's value again.
    void skrivebeskyttetTarIngenting_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::newRow("line edit") << "tekst";
        QTest::newRow("memo") << "memo";
        QTest::newRow("check box") << "boks";
    }
    void skrivebeskyttetTarIngenting()
    {
        QFETCH(QString, editor);
        // The memo row uses d_Grupper.Merknad and the other rows use d_Deltaker, so each dataset
        // holds only one description's columns.
        const Datasettbeskrivelse b(QStringLiteral("d_Deltaker"), {QStringLiteral("AnsattNr"), QStringLiteral("Aktiv")});
        const Datasettbeskrivelse m(QStringLiteral("d_Grupper"), {QStringLiteral("Merknad")});
        const bool erMemo = editor == QLatin1String("memo");
        Datasett ds(QStringLiteral("ubrukt"), (erMemo ? m : b).tabell(), QStringLiteral("Id"), (erMemo ? m : b).felter());
        QSqlRecord rad;
        for (const DatasettFelt &f : ds.felter())
            rad.append(QSqlField(f.navn, QMetaType(QMetaType::QString)));
        rad.setValue(QStringLiteral("AnsattNr"), QStringLiteral("A1"));
        rad.setValue(QStringLiteral("Aktiv"), true);
        rad.setValue(QStringLiteral("Merknad"), QStringLiteral("Lagret"));
        // visRad shows the row without starting an edit, as the later check on redigeres confirms.
        QVERIFY(ds.visRad(rad));
        Feltbinding binding(ds);
        QLineEdit tekst;
        QPlainTextEdit memo;
        // All three editors exist in every row, but only the bound ones are checked, through the
        // || in the checks below.
        QCheckBox boks;
        if (erMemo) {
            binding.bindMemo(&memo, QStringLiteral("Merknad"));
        } else {
            binding.bindTekst(&tekst, QStringLiteral("AnsattNr"));
            binding.bindAvkryss(&boks, QStringLiteral("Aktiv"));
        }
        binding.settSkrivebeskyttet(true);
        QVERIFY(tekst.isReadOnly() || erMemo);
        QVERIFY(memo.isReadOnly() || !erMemo);
        QVERIFY(!boks.isEnabled() || erMemo);

        if (editor == QLatin1String("tekst")) {
            // The line edit's lock is lifted by hand, then the test both types and pastes; the
            // text still returns to the dataset's "A1".
            tekst.setReadOnly(false);
            tekst.selectAll();
            QTest::keyClicks(&tekst, QStringLiteral("x"));
            tekst.selectAll();
            QGuiApplication::clipboard()->setText(QStringLiteral("01.02.2020"));
            tekst.paste();
            QCOMPARE(tekst.text(), QStringLiteral("A1"));
        } else if (erMemo) {
            memo.setReadOnly(false);
            QTest::keyClicks(&memo, QStringLiteral("x"));
            QCOMPARE(memo.toPlainText(), QStringLiteral("Lagret"));
        } else {
            // Enabled again and clicked, the box ends up checked once more, because the dataset
            // still holds true.
            boks.setEnabled(true);
            boks.click();
            QVERIFY(boks.isChecked());
        }
        QVERIFY(!ds.redigeres());
        // A column the dataset lacks reads as an empty string or false, which is why the expected
        // values depend on erMemo.
        QCOMPARE(ds.verdi(QStringLiteral("AnsattNr")).toString(), erMemo ? QString() : QStringLiteral("A1"));
        QCOMPARE(ds.verdi(QStringLiteral("Merknad")).toString(), erMemo ? QStringLiteral("Lagret") : QString());
        QCOMPARE(ds.verdi(QStringLiteral("Aktiv")).toBool(), !erMemo);

        // Writable again, the same editors write.
        binding.settSkrivebeskyttet(false);
        if (erMemo) {
            memo.setPlainText(QStringLiteral("Ny"));
            QCOMPARE(ds.verdi(QStringLiteral("Merknad")).toString(), QStringLiteral("Ny"));
        } else {
            tekst.selectAll();
            // selectAll first, so "B2" replaces "A1" instead of being added to it.
            QTest::keyClicks(&tekst, QStringLiteral("B2"));
            QCOMPARE(ds.verdi(QStringLiteral("AnsattNr")).toString(), QStringLiteral("B2"));
            // The box starts checked from Aktiv = true, so a click writes false.
            boks.click();
            QCOMPARE(ds.verdi(QStringLiteral("Aktiv")).toBool(), false);
        }
        QVERIFY(ds.redigeres());
    }
};

QTEST_MAIN(TestFeltbinding)
#include "tst_feltbinding.moc"
