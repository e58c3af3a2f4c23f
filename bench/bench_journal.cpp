// Times printing from the journal. For now one measurement: a merged document of
// about 30 pages (a journal note inside a header template with header and
// footer) written to PDF by the program's paginator, against
// QTextDocument::print of the same merged document to a QPdfWriter, in the
// same run. Later measurements (the journal page, "Nytt skjema") join this program.
//
//   bench_journal [runder]
#include "benchstotte.h"

#include "documents/dokument.h"
#include "documents/flettefelt.h"
#include "documents/forhandsvisningsfletting.h"
#include "documents/pdfeksport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextTable>

namespace {

// A note with paragraphs of mixed formatting and a table every tenth
// paragraph, about `sider` pages of A4 inside the header template.
Dokument notat(int sider)
{
    Dokument d;
    QTextCursor m(&d.tekst());
    QTextCharFormat fet;
    fet.setFontWeight(QFont::Bold);
    const int avsnitt = sider * 29;
    for (int i = 1; i <= avsnitt; ++i) {
        if (i > 1)
            m.insertBlock();
        m.insertText(QStringLiteral("Samtale %1: ").arg(i), fet);
        m.insertText(QStringLiteral("Deltakeren fortalte om arbeidstrening, oppmøte og veien videre. "
                                    "Vi ble enige om neste møte og hva som skal være gjort til da. "
                                    "Veileder følger opp med arbeidsgiver og NAV-kontoret."),
                     QTextCharFormat());
        if (i % 10 == 0) {
            QTextTable *t = m.insertTable(3, 3);
            for (int c = 0; c < 9; ++c)
                t->cellAt(c / 3, c % 3).firstCursorPosition().insertText(QStringLiteral("Celle %1").arg(c + 1));
            m.movePosition(QTextCursor::End);
        }
    }
    return d;
}

// The pages of a PDF file, counted from its page objects.
int sider(const QString &fil)
{
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression side(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(f.readAll()).count(side));
}

Dokument flettet(const Dokument &innhold)
{
    Dokument mal;
    QTextCursor m(&mal.tekst());
    m.insertText(QStringLiteral("Utskrift for "));
    Flettefelt::settInn(m, {0, "Fornavn", "Fornavn", QString(), 0});
    m.insertText(QStringLiteral(", "));
    Flettefelt::settInn(m, {0, "Dato", "", QString(), 0});
    m.insertBlock();
    Flettefelt::settInn(m, {0, "Innhold", "Innhold", QString(), 0});
    QTextCursor(&mal.topptekst()).insertText(QStringLiteral("Vekra Tiltak, journal"));
    QTextCursor(&mal.bunntekst()).insertText(QStringLiteral("Fortrolig"));
    Flettegrunnlag g;
    g.rad = Fletterad({QStringLiteral("Fornavn")}, {QStringLiteral("Åse")});
    g.idag = QDate::currentDate();
    g.innhold = &innhold;
    Forhandsvisningsfletting::flett(mal, g);
    return mal;
}

}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runder = app.arguments().value(1, QStringLiteral("7")).toInt();

    QTemporaryDir mappe;
    const Dokument innhold = notat(30);
    const Dokument dokument = flettet(innhold);
    QList<double> egen;
    QList<double> referanse;
    int egneSider = 0;
    int refSider = 0;
    QElapsedTimer t;
    for (int i = 0; i < runder; ++i) {
        const QString fil = mappe.filePath(QStringLiteral("egen.pdf"));
        t.start();
        const Pdfeksport::Resultat r = Pdfeksport::lagre(dokument, fil);
        egen << double(t.nsecsElapsed()) / 1e6;
        if (!r.ok) {
            out() << r.melding << '\n';
            return 1;
        }
        egneSider = sider(fil);

        t.start();
        {
            QPdfWriter pdf(mappe.filePath(QStringLiteral("referanse.pdf")));
            pdf.setPageLayout(dokument.sideoppsett().sideformat());
            std::unique_ptr<QTextDocument> kopi(dokument.tekst().clone());
            kopi->print(&pdf);
        }
        referanse << double(t.nsecsElapsed()) / 1e6;
        refSider = sider(mappe.filePath(QStringLiteral("referanse.pdf")));
    }
    const double e = median(egen);
    const double r = median(referanse);
    out() << "Flettet dokument til PDF (median av " << runder << " runder, millisekunder)\n";
    out() << QStringLiteral("  sidesetteren (topp- og bunntekst, %1 sider): %2 ms\n").arg(egneSider).arg(e, 0, 'f', 1);
    out() << QStringLiteral("  QTextDocument::print til QPdfWriter (%1 sider): %2 ms\n").arg(refSider).arg(r, 0, 'f', 1);
    out() << QStringLiteral("  forhold sidesetter / print: %1 (mål: innen 1,5)\n").arg(e / r, 0, 'f', 2);
    return 0;
}
