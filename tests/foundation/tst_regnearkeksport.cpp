/*
 * Exports a QStandardItemModel with EksporterRegneark and reads the .xlsx back by running unzip on
 * single package parts and matching their XML with regular expressions. lesArk joins three parts.
 * The shared strings give the text of "s" cells, styles.xml maps a cell's style index through
 * cellXfs to a format code, and sheet1.xml supplies the cells by reference. The tests check the
 * two rows fyll writes, the default file name under prog().Mappe, the overwriting of an existing
 * file, and that failed writes are reported without leaving files behind.
 */
#include "foundation/decimal4.h"
#include "foundation/regnearkeksport.h"
#include "foundation/tprog.h"

#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Celle
{
    QString type;  // the t attribute: "", "s", "inlineStr", "b", "str"
    QString verdi; // <v> or the inline text, shared strings resolved
    QString format; // the number format code of its style, "" for none
};

// Returns an empty array on a 30-second timeout or a nonzero exit, such as for a missing part, so
// lesArk gets no matches and the map stays empty.
QByteArray pakkUt(const QString &xlsx, const QString &del)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, del});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// &amp; is replaced last, so an escaped "&amp;lt;" ends as the text "&lt;" and is not unescaped a
// second time into "<".
QString xmlTekst(QString t)
{
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return t;
}

// The cells of the first sheet by reference ("B2"), read from the package's XML.
QMap<QString, Celle> lesArk(const QString &xlsx)
{
    const QString ark = QString::fromUtf8(pakkUt(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    const QString stiler = QString::fromUtf8(pakkUt(xlsx, QStringLiteral("xl/styles.xml")));
    const QString delte = QString::fromUtf8(pakkUt(xlsx, QStringLiteral("xl/sharedStrings.xml")));

    // A cell of type "s" stores an index into this list in its <v>. Only the first <t> of each
    // <si> is captured.
    QStringList tekster;
    static const QRegularExpression siRe(QStringLiteral("<si>.*?<t[^>]*>(.*?)</t>.*?</si>"));
    for (auto it = siRe.globalMatch(delte); it.hasNext();)
        tekster << xmlTekst(it.next().captured(1));

    // Built-in formats are not listed in styles.xml, so id 14 is seeded with a label, and other
    // unlisted ids get the same kind of label when a cell is resolved.
    QMap<int, QString> formatKoder = {{14, QStringLiteral("builtin 14")}};
    static const QRegularExpression numFmtRe(QStringLiteral("<numFmt numFmtId=\"(\\d+)\" formatCode=\"([^\"]*)\""));
    for (auto it = numFmtRe.globalMatch(stiler); it.hasNext();) {
        const auto m = it.next();
        formatKoder[m.captured(1).toInt()] = xmlTekst(m.captured(2));
    }
    // Position i holds the numFmtId of the i-th <xf> in <cellXfs>, which is what a cell's s
    // attribute indexes. Cutting out that block first keeps cellStyleXfs entries out.
    QList<int> xfFormat;
    static const QRegularExpression xfsRe(QStringLiteral("<cellXfs[^>]*>(.*?)</cellXfs>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression xfRe(QStringLiteral("<xf ([^>]*?)/?>"));
    static const QRegularExpression numFmtIdRe(QStringLiteral("numFmtId=\"(\\d+)\""));
    for (auto it = xfRe.globalMatch(xfsRe.match(stiler).captured(1)); it.hasNext();)
        xfFormat << numFmtIdRe.match(it.next().captured(1)).captured(1).toInt();

    QMap<QString, Celle> celler;
    // This matches both a self-closing <c .../>, whose content group stays empty, and a cell with
    // content up to </c>.
    static const QRegularExpression celleRe(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*?)(?:/>|>(.*?)</c>)"));
    static const QRegularExpression attrRe(QStringLiteral("(\\w+)=\"([^\"]*)\""));
    static const QRegularExpression vRe(QStringLiteral("<v>(.*?)</v>"));
    static const QRegularExpression isRe(QStringLiteral("<is><t[^>]*>(.*?)</t></is>"));
    for (auto it = celleRe.globalMatch(ark); it.hasNext();) {
        const auto m = it.next();
        Celle c;
        int stil = 0;
        for (auto a = attrRe.globalMatch(m.captured(2)); a.hasNext();) {
            const auto attr = a.next();
            if (attr.captured(1) == QLatin1StringView("t"))
                c.type = attr.captured(2);
            else if (attr.captured(1) == QLatin1StringView("s"))
                stil = attr.captured(2).toInt();
        }
        const QString indre = m.captured(3);
        // Inline strings keep their text in <is><t> and other cells keep it in <v>. For a shared
        // string the <v> is an index, so <v>3</v> with t="s" becomes tekster[3], or "" when there
        // is none.
        if (c.type == QLatin1StringView("inlineStr"))
            c.verdi = xmlTekst(isRe.match(indre).captured(1));
        else
            c.verdi = xmlTekst(vRe.match(indre).captured(1));
        if (c.type == QLatin1StringView("s"))
            c.verdi = tekster.value(c.verdi.toInt());
        // QList::value gives 0 for an index past the end, and 0 means no format. For example,
        // s="2" whose third <xf> has numFmtId="164" looks up formatKoder[164], and an id missing
        // there reads "builtin 164".
        const int fmt = xfFormat.value(stil);
        c.format = fmt ? formatKoder.value(fmt, QStringLiteral("builtin %1").arg(fmt)) : QString();
        celler.insert(m.captured(1), c);
    }
    return celler;
}

bool erTekst(const Celle &c)
{
    return c.type == QLatin1StringView("s") || c.type == QLatin1StringView("inlineStr")
           || c.type == QLatin1StringView("str");
}

} // namespace

class TestRegnearkEksport : public QObject
{
    Q_OBJECT

    // Kari has every kind of value; Ola's row has the empty ones.
    static void fyll(QStandardItemModel &modell)
    {
        // Values are stored under EditRole, so the exporter sees the QVariant types themselves and
        // not display text.
        modell.setColumnCount(8);
        const QStringList overskrifter = {QStringLiteral("Navn"), QStringLiteral("Postnr"), QStringLiteral("Antall"),
                                          QStringLiteral("Timer"), QStringLiteral("Beløp"), QStringLiteral("Fra dato"),
                                          QStringLiteral("Registrert"), QStringLiteral("Aktiv")};
        modell.setHorizontalHeaderLabels(overskrifter);
        // The assertions read raw 75000 back as 7.5 and raw -1 as -0.0001, so the raw value counts
        // ten-thousandths.
        const QList<QVariant> kari = {
            QStringLiteral("Kari Nordmann <&>"), QStringLiteral("0150"), 42, QVariant::fromValue(Decimal4::fromRaw(75000)),
            1234.25, QDate(2014, 3, 5), QDateTime(QDate(2014, 3, 5), QTime(12, 0)), true,
        };
        const QList<QVariant> ola = {
            QStringLiteral("Ola Ås"), QVariant(), -3, QVariant::fromValue(Decimal4::fromRaw(-1)),
            0.0, QVariant(QMetaType::fromType<QDate>()), QVariant(), false,
        };
        for (const auto &rad : {kari, ola}) {
            QList<QStandardItem *> elementer;
            for (const QVariant &verdi : rad) {
                auto *element = new QStandardItem;
                element->setData(verdi, Qt::EditRole);
                elementer << element;
            }
            modell.appendRow(elementer);
        }
    }

private slots:
    void initTestCase()
    {
        // A missing unzip fails once here with a reason, not later as empty sheets in every test.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty(),
                 "unzip is needed to read the workbook back (scripts/setup-debian.sh installs it)");
    }

    void valuesKeepTheirKind()
    {
        QStandardItemModel modell;
        fyll(modell);
        QTemporaryDir tmp;
        const QString fil = tmp.filePath(QStringLiteral("deltakere.xlsx"));
        // Only two captions are given for eight columns. They replace the first two model headers,
        // and the other six headers come from the model.
        const QStringList titler = {QStringLiteral("Deltaker"), QStringLiteral("Postnummer")};
        QCOMPARE(EksporterRegneark(modell, fil, titler), QString());

        const QMap<QString, Celle> c = lesArk(fil);
        QVERIFY2(!c.isEmpty(), "the workbook has no readable sheet");
        // Captions: the given ones first, the model's own for the rest.
        QCOMPARE(c["A1"].verdi, QStringLiteral("Deltaker"));
        QCOMPARE(c["B1"].verdi, QStringLiteral("Postnummer"));
        QCOMPARE(c["E1"].verdi, QStringLiteral("Beløp"));
        QVERIFY(erTekst(c["H1"]));

        QVERIFY(erTekst(c["A2"]));
        QCOMPARE(c["A2"].verdi, QStringLiteral("Kari Nordmann <&>"));
        QVERIFY(erTekst(c["B2"]));
        QCOMPARE(c["B2"].verdi, QStringLiteral("0150"));
        QCOMPARE(c["C2"].type, QString());
        QCOMPARE(c["C2"].verdi, QStringLiteral("42"));
        QCOMPARE(c["D2"].type, QString());
        QCOMPARE(c["D2"].verdi.toDouble(), 7.5);
        QCOMPARE(c["E2"].verdi.toDouble(), 1234.25);
        QCOMPARE(c["F2"].type, QString());
        // There is no t attribute, so F2 is a number that shows as a date only through its format.
        QCOMPARE(c["F2"].verdi, QStringLiteral("41703")); // 05.03.2014 as a day number
        QCOMPARE(c["F2"].format, QStringLiteral("dd.mm.yyyy"));
        // 12:00 adds half a day: 41703 + 0.5.
        QCOMPARE(c["G2"].verdi.toDouble(), 41703.5);
        QVERIFY(c["G2"].format.startsWith(QStringLiteral("dd.mm.yyyy")));
        QCOMPARE(c["H2"].type, QStringLiteral("b"));
        QCOMPARE(c["H2"].verdi, QStringLiteral("1"));

        QCOMPARE(c["A3"].verdi, QStringLiteral("Ola Ås"));
        // A cell that was never written also reads as an empty Celle, because const
        // QMap::operator[] returns a default value.
        QVERIFY(c["B3"].verdi.isEmpty());
        QCOMPARE(c["C3"].verdi, QStringLiteral("-3"));
        QCOMPARE(c["D3"].verdi.toDouble(), -0.0001);
        QVERIFY(c["F3"].verdi.isEmpty()); // an empty date stays empty
        QVERIFY(c["G3"].verdi.isEmpty());
        QCOMPARE(c["H3"].verdi, QStringLiteral("0"));
        QVERIFY(!c.contains(QStringLiteral("A4")));

        // The LibreOffice check script reads the same workbook.
        const QString kopi = qEnvironmentVariable("TILTAK_XLSX_KOPI");
        // QFile::copy does not overwrite an existing file, so the earlier copy is removed first.
        if (!kopi.isEmpty()) {
            QFile::remove(kopi);
            QVERIFY(QFile::copy(fil, kopi));
        }
    }

    void emptyNameGoesToProgramFolder()
    {
        QStandardItemModel modell;
        fyll(modell);
        QTemporaryDir tmp;
        const QString mappe = prog().Mappe;
        // The old folder is restored before QCOMPARE. A failing compare returns from the test at
        // once and would otherwise leave prog() pointing at a removed temporary folder.
        prog().Mappe = tmp.path() + QLatin1Char('/');
        const QString feil = EksporterRegneark(modell, QString());
        prog().Mappe = mappe;
        QCOMPARE(feil, QString());
        QCOMPARE(lesArk(tmp.filePath(QStringLiteral("Eksport til regneark.xlsx")))["A2"].verdi,
                 QStringLiteral("Kari Nordmann <&>"));
    }

    void replacesAnEarlierExport()
    {
        QStandardItemModel modell;
        fyll(modell);
        QTemporaryDir tmp;
        const QString fil = tmp.filePath(QStringLiteral("liste.xlsx"));
        // The target already holds a file that is not a workbook. Afterwards the folder must hold
        // exactly one file, hidden ones included, so no temporary copy may remain.
        QFile gammel(fil);
        QVERIFY(gammel.open(QIODevice::WriteOnly));
        gammel.write("gammel eksport");
        gammel.close();
        QCOMPARE(EksporterRegneark(modell, fil), QString());
        // No captions are passed, so A1 gets the model's own header.
        QCOMPARE(lesArk(fil)["A1"].verdi, QStringLiteral("Navn"));
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void failedWriteIsReported_data()
    {
        QTest::addColumn<QString>("fil"); // relative to the test folder
        QTest::newRow("missing folder") << QStringLiteral("finnes-ikke/liste.xlsx");
        QTest::newRow("name taken by a folder") << QStringLiteral("opptatt.xlsx");
    }
    void failedWriteIsReported()
    {
        QFETCH(QString, fil);
        QStandardItemModel modell;
        fyll(modell);
        QTemporaryDir tmp;
        // This folder is made for every row. In the first row it also shows that an unrelated
        // folder is left untouched.
        QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("opptatt.xlsx")));
        const QString feil = EksporterRegneark(modell, tmp.filePath(fil));
        QVERIFY(feil.startsWith(QStringLiteral("Kunne ikke lagre regnearket")));
        QVERIFY(QFileInfo(tmp.filePath(QStringLiteral("opptatt.xlsx"))).isDir());
        // Nothing half-written is left behind.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestRegnearkEksport)
#include "tst_regnearkeksport.moc"
