// Times the spelling check of the document editor, each against a bare
// Hunspell loop in the same run:
// - a full pass over a document of about 50 pages (Stavekontroll::sjekkAlt)
//   against Hunspell's spell() on the same words, each converted to the
//   dictionary's encoding as any caller must;
// - one keystroke in the middle of the document, re-checked (the insert and
//   the check of its paragraph; the insert alone measured on a copy without
//   the check and subtracted), against Hunspell on that paragraph's words.
//
//   bench_dokument [runder]
#include "benchstotte.h"

#include "documents/ordoppdeling.h"
#include "documents/stavekontroll.h"
#include "documents/staveordbok.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <hunspell/hunspell.hxx>

namespace {

constexpr int AvsnittPrSide = 29;

// A journal note of `sider` pages: everyday Norwegian with a few misspelt
// words, numbers and addresses, as staff write them.
std::unique_ptr<QTextDocument> notat(int sider)
{
    static const QStringList setninger = {
        QStringLiteral("Deltakeren fortalte om arbeidstreningen på lageret og om oppmøtet de siste ukene."),
        QStringLiteral("Vi ble enige om at veilederen tar kontakt med arbeidsgiveren før neste møte 14.03.2026."),
        QStringLiteral("Hun ønsker å ta førerkort og har meldt seg på kjøreskoel i høst."),
        QStringLiteral("Spørsmål om tilrettelegging sendes til post@vekra.example innen fredag."),
        QStringLiteral("Se også https://www.nav.no/arbeid for søknadsskjemaet om tiltakspenger."),
        QStringLiteral("Samtalen varte i 45 minutter, og deltakeren var fornøyd med oppfølgningen."),
    };
    auto d = std::make_unique<QTextDocument>();
    QTextCursor m(d.get());
    const int avsnitt = sider * AvsnittPrSide;
    for (int i = 0; i < avsnitt; ++i) {
        if (i > 0)
            m.insertBlock();
        m.insertText(setninger.at(i % setninger.size()) + QLatin1Char(' ') + setninger.at((i + 2) % setninger.size()));
    }
    return d;
}

// The bare reference: the words converted and checked, nothing else.
int bareHunspell(Hunspell &h, const QStringList &ord)
{
    int feil = 0;
    for (const QString &o : ord)
        if (!h.spell(o.toLatin1().toStdString()))
            ++feil;
    return feil;
}

QStringList ordI(const QTextBlock &b)
{
    QStringList ut;
    for (const Ordforekomst &o : Ordoppdeling::ord(b))
        ut << o.ord;
    return ut;
}

}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runder = app.arguments().value(1, QStringLiteral("7")).toInt();

    QTemporaryDir mappe;
    const Staveordbok::Oppsett oppsett = Staveordbok::Oppsett::norsk(mappe.path() + QLatin1Char('/'), QStringLiteral("bench"));
    if (!QFile::exists(oppsett.dicFil)) {
        out() << "Finner ikke " << oppsett.dicFil << " (pakken hunspell-no)\n";
        return 1;
    }
    Staveordbok ordbok(oppsett);
    Hunspell bar(QFile::encodeName(oppsett.affFil).constData(), QFile::encodeName(oppsett.dicFil).constData());

    // Full pass.
    std::unique_ptr<QTextDocument> dokument = notat(50);
    QStringList alleOrd;
    for (QTextBlock b = dokument->begin(); b.isValid(); b = b.next())
        alleOrd << ordI(b);
    Stavekontroll kontroll(*dokument, ordbok);
    QList<double> egen;
    QList<double> referanse;
    int egneFeil = 0;
    int refFeil = 0;
    QElapsedTimer t;
    for (int i = 0; i < runder; ++i) {
        t.start();
        egneFeil = kontroll.sjekkAlt();
        egen << double(t.nsecsElapsed()) / 1e6;
        t.start();
        refFeil = bareHunspell(bar, alleOrd);
        referanse << double(t.nsecsElapsed()) / 1e6;
    }
    const double e = median(egen);
    const double r = median(referanse);
    out() << "Stavekontroll av hele dokumentet (median av " << runder << " runder, millisekunder)\n";
    out() << QStringLiteral("  Stavekontroll::sjekkAlt (%1 avsnitt, %2 ord, %3 feil): %4 ms\n")
                 .arg(dokument->blockCount()).arg(alleOrd.size()).arg(egneFeil).arg(e, 0, 'f', 1);
    out() << QStringLiteral("  Hunspell::spell på de samme ordene (%1 feil): %2 ms\n").arg(refFeil).arg(r, 0, 'f', 1);
    out() << QStringLiteral("  forhold: %1 (mål: under 1,3)\n\n").arg(e / r, 0, 'f', 2);

    // One keystroke mid-document.
    std::unique_ptr<QTextDocument> uten(dokument->clone());
    uten->documentLayout();
    const int midt = dokument->blockCount() / 2;
    QList<double> tast;
    QList<double> bareTast;
    QList<double> bareAvsnitt;
    for (int i = 0; i < runder * 5; ++i) {
        // The same place each time: after the paragraph's first word.
        QTextCursor m(dokument->findBlockByNumber(midt));
        m.movePosition(QTextCursor::EndOfWord);
        t.start();
        m.insertText(QStringLiteral("e"));
        tast << double(t.nsecsElapsed()) / 1e6;
        m.deletePreviousChar();

        QTextCursor n(uten->findBlockByNumber(midt));
        n.movePosition(QTextCursor::EndOfWord);
        t.start();
        n.insertText(QStringLiteral("e"));
        bareTast << double(t.nsecsElapsed()) / 1e6;
        n.deletePreviousChar();

        const QStringList avsnittsord = ordI(uten->findBlockByNumber(midt));
        t.start();
        bareHunspell(bar, avsnittsord);
        bareAvsnitt << double(t.nsecsElapsed()) / 1e6;
    }
    const double k = median(tast);
    const double ki = median(bareTast);
    const double kr = median(bareAvsnitt);
    out() << "Ett tastetrykk midt i dokumentet (median av " << runder * 5 << " tastetrykk, millisekunder)\n";
    out() << QStringLiteral("  innsetting med stavekontroll av avsnittet: %1 ms (mål: under 5)\n").arg(k, 0, 'f', 3);
    out() << QStringLiteral("  innsetting uten stavekontroll: %1 ms\n").arg(ki, 0, 'f', 3);
    out() << QStringLiteral("  stavekontrollens del: %1 ms\n").arg(k - ki, 0, 'f', 3);
    out() << QStringLiteral("  Hunspell::spell på avsnittets ord: %1 ms\n").arg(kr, 0, 'f', 3);
    out() << QStringLiteral("  forhold: %1 (mål: under 2)\n").arg((k - ki) / kr, 0, 'f', 2);
    return 0;
}
