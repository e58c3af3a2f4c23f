// The shipped system templates: the seed file is what the readable sources
// in data/systemmaler make (TILTAK_SKRIV_SYSTEMMALER=1 writes it anew), and
// each template is a document of ours with merge fields, the forms with
// tables and free-text fields.
#include "documents/dokumentformat.h"
#include "documents/flettefelt.h"
#include "documents/systemmalkilde.h"
#include "database/seedfile.h"

#include <QTextTable>
#include <QtTest>

namespace {

QString kilde(const QString &sti)
{
    // Paths point into the source tree named by TILTAK_SOURCE_DIR, not into the build directory.
    return qEnvironmentVariable("TILTAK_SOURCE_DIR") + QLatin1Char('/') + sti;
}

}

class TestSystemmaler : public QObject
{
    Q_OBJECT

private slots:
    // "{{Navn}}" becomes the field the template editor inserts for that
    // name; "{{Fritekst}}" a free-text field; text around them stays.
    void merkerBlirFlettefelt()
    {
        // {{Fritekst}} becomes a field named FRITEKST that shows "...", and {{BRUKER}} shows
        // "Innlogget bruker", as the expected plain text proves.
        const Dokument d = Systemmalkilde::lag(QStringLiteral("<p>Til {{Navn}}, {{Fritekst}} og {{BRUKER}}.</p>"));
        const QList<Feltforekomst> felt = Flettefelter::finn(d.tekst());
        QCOMPARE(felt.size(), 3);
        QCOMPARE(felt.at(0).felt.navn, QStringLiteral("Navn"));
        QCOMPARE(felt.at(1).felt.navn, QStringLiteral("FRITEKST"));
        QCOMPARE(felt.at(1).felt.visningstekst, QStringLiteral("..."));
        QCOMPARE(felt.at(2).felt.navn, QStringLiteral("BRUKER"));
        QVERIFY(!d.tekst().toPlainText().contains(QStringLiteral("{{")));
        QVERIFY(d.tekst().toPlainText().startsWith(QStringLiteral("Til Navn, ... og Innlogget bruker.")));
    }

    void seedfilenFolgerKildene()
    {
        QString feil;
        // The seed contents are built in memory from the readable sources.
        const std::optional<QByteArray> laget = Systemmalkilde::seedfil(kilde(QStringLiteral("data/systemmaler")), &feil);
        QVERIFY2(laget, qPrintable(feil));
        QFile seed(kilde(QStringLiteral("data/seed/s_MalInnhold.tsv")));
        // When the variable is set, the file is first rewritten from those sources, so the
        // comparison below passes and the file is regenerated.
        if (qEnvironmentVariableIsSet("TILTAK_SKRIV_SYSTEMMALER")) {
            QVERIFY(seed.open(QIODevice::WriteOnly | QIODevice::Truncate));
            seed.write(*laget);
            seed.close();
        }
        QVERIFY2(seed.open(QIODevice::ReadOnly), qPrintable(seed.fileName()));
        // The comparison is byte for byte, so a change in the sources without a rewritten seed
        // file fails here.
        QVERIFY2(seed.readAll() == *laget, "data/seed/s_MalInnhold.tsv er ikke laget av data/systemmaler");
    }

    void malene()
    {
        QString feil;
        // ":/" reads the copy compiled into the Qt resources, not the file in the source tree.
        const std::optional<SeedFile> seed = SeedFile::read(QStringLiteral(":/seed/s_MalInnhold.tsv"), &feil);
        QVERIFY2(seed, qPrintable(feil));
        QCOMPARE(seed->rows.size(), 5);
        // Columns are found by header name, so a change in column order does not break the test.
        const int innhold = int(seed->columns.indexOf(QStringLiteral("Innhold")));
        const int tema = int(seed->columns.indexOf(QStringLiteral("MalTemaId")));
        int skjema = 0;
        for (const QStringList &rad : seed->rows) {
            QCOMPARE(rad.at(tema), QStringLiteral("2"));
            QVERIFY(rad.at(innhold).startsWith(QStringLiteral("base64:")));
            // mid(7) removes the seven characters of "base64:".
            const QByteArray bytes = QByteArray::fromBase64(rad.at(innhold).mid(7).toLatin1());
            QVERIFY(Dokumentformat::erEgetFormat(bytes));
            Dokument d = Dokumentformat::last(bytes);
            QVERIFY(d.lesbar());
            const QList<Feltforekomst> felt = Flettefelter::finn(d.tekst());
            QVERIFY2(!felt.isEmpty(), qPrintable(rad.at(1)));
            bool tabell = false;
            // The loop stops at the first paragraph inside a table.
            for (QTextBlock b = d.tekst().begin(); b.isValid() && !tabell; b = b.next())
                tabell = QTextCursor(b).currentTable() != nullptr;
            bool fritekst = false;
            for (const Feltforekomst &f : felt)
                fritekst = fritekst || f.felt.navn == QLatin1String("FRITEKST");
            QVERIFY2(fritekst, qPrintable(rad.at(1)));
            // A template with a table counts as a form. Of the five rows, three must be forms.
            skjema += tabell ? 1 : 0;
        }
        // Two letters, three forms with tables.
        QCOMPARE(skjema, 3);
    }
};

QTEST_MAIN(TestSystemmaler)
#include "tst_systemmaler.moc"
