#include "shell/ui/feltbinding.h"

#include "database/datasettbeskrivelse.h"

#include "foundation/datasett.h"

#include <QLineEdit>
#include <QPlainTextEdit>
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
        const int ingen = QLineEdit().maxLength();
        QTest::newRow("Char(50)") << "d_Grupper" << "Tekst" << 50;
        QTest::newRow("Char(4)") << "d_Kontakt" << "PostNr" << 4;
        QTest::newRow("CIChar(100)") << "d_Kontakt" << "DeletedBy" << 100;
        QTest::newRow("memo") << "d_Kontakt" << "Adresse" << ingen;
        QTest::newRow("heltall") << "d_Kontakt" << "Land" << ingen;
        QTest::newRow("ikke i datasettet") << "d_Grupper" << "Finnesikke" << ingen;
    }
    void lengdeFraKolonnen()
    {
        QFETCH(QString, tabell);
        QFETCH(QString, kolonne);
        QFETCH(int, maksLengde);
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
        QVERIFY(ds.settInn());
        QVERIFY(navn.isEnabled());

        QTest::keyClicks(&navn, QString(60, QLatin1Char('x')));
        QCOMPARE(ds.verdi(QStringLiteral("Tekst")).toString(), QString(50, QLatin1Char('x')));
        const QString lang(5000, QLatin1Char('y'));
        merknad.setPlainText(lang);
        QCOMPARE(ds.verdi(QStringLiteral("Merknad")).toString(), lang);
    }
};

QTEST_MAIN(TestFeltbinding)
#include "tst_feltbinding.moc"
