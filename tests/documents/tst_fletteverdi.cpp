/*
 * Pins down how Fletteverdi::tekst turns a database value into merge text, given the field
 * expression it came from. NULL gives empty text, QDate and QDateTime give dd.MM.yyyy, and numbers
 * and plain text keep their text. A text value is read as a date only when the field is a date
 * column or, for an expression or alias, when the text is a strict and valid ISO date, optionally
 * followed by a time.
 */
#include "documents/fletteverdi.h"

#include <QtTest>

class TstFletteverdi : public QObject
{
    Q_OBJECT

private slots:
    // SQLite gives dates as text, PostgreSQL as QDate/QDateTime: both come
    // out "dd.MM.yyyy"; a text is only read as a date where the column is
    // one, or, for an expression, when it is strict ISO.
    void tekst_data()
    {
        QTest::addColumn<QVariant>("verdi");
        QTest::addColumn<QString>("felt");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("NULL") << QVariant() << "d_Kontakt.Fornavn" << "";
        // A typed but null QDate must give empty text, just like an untyped NULL.
        QTest::newRow("NULL dato") << QVariant(QMetaType(QMetaType::QDate)) << "d_Kontakt.Fodselsdato" << "";
        QTest::newRow("QDate") << QVariant(QDate(1980, 3, 5)) << "d_Kontakt.Fodselsdato" << "05.03.1980";
        QTest::newRow("QDateTime") << QVariant(QDateTime(QDate(2026, 3, 5), QTime(8, 15, 2))) << "d_Logg.DatoReg"
                                   << "05.03.2026";
        // SQLite's form of a date column: ISO text that becomes "05.03.1980".
        QTest::newRow("datokolonne som tekst") << QVariant("1980-03-05") << "d_Kontakt.Fodselsdato" << "05.03.1980";
        QTest::newRow("tidspunkt som tekst") << QVariant("2026-03-05 08:15:02") << "d_Logg.DatoReg" << "05.03.2026";
        QTest::newRow("tidspunkt med T og millisekunder")
            << QVariant("2026-03-05T08:15:02.000") << "d_Logg.DatoReg" << "05.03.2026";
        // The same ISO text in a text column is left as it is, because the column decides.
        QTest::newRow("tekstkolonne med datotekst") << QVariant("1980-03-05") << "d_Kontakt.Fornavn" << "1980-03-05";
        QTest::newRow("uttrykk med ISO-dato") << QVariant("1980-03-05") << "COALESCE(d_Kontakt.Fodselsdato, NULL)"
                                              << "05.03.1980";
        // An alias-qualified name that is not a known column still converts strict ISO text.
        QTest::newRow("alias med ISO-dato") << QVariant("2025-02-01") << "nav.Fodselsdato" << "01.02.2025";
        // No zero padding, so the strict check fails and the text comes back unchanged.
        QTest::newRow("ikke strengt ISO") << QVariant("2026-3-5") << "TRIM(x)" << "2026-3-5";
        // Well-formed but not a real day, so it is not converted.
        QTest::newRow("ugyldig dato") << QVariant("2026-02-30") << "TRIM(x)" << "2026-02-30";
        // Text after the date breaks the strict match, so the value is kept whole.
        QTest::newRow("dato med tekst etter") << QVariant("2026-03-05 kl. 8") << "TRIM(x)" << "2026-03-05 kl. 8";
        QTest::newRow("tall") << QVariant(21) << "d_Deltaker.Id" << "21";
        QTest::newRow("tekst") << QVariant("Grünerløkka") << "nav.Etternavn" << "Grünerløkka";
    }
    void tekst()
    {
        QFETCH(QVariant, verdi);
        QFETCH(QString, felt);
        QFETCH(QString, tekst);
        QCOMPARE(Fletteverdi::tekst(verdi, felt), tekst);
    }
};

QTEST_APPLESS_MAIN(TstFletteverdi)
#include "tst_fletteverdi.moc"
