// Times the spelling check of the document editor, each against a bare
// Hunspell loop in the same run:
// - a full pass over a document of about 50 pages (Stavekontroll::sjekkAlt)
//   against Hunspell's spell() on the same words, each converted to the
//   dictionary's encoding as any caller must;
// - one keystroke in the middle of the document, re-checked (the insert and
//   the check of its paragraph; the insert alone measured on a copy without
//   the check and subtracted), against Hunspell on that paragraph's words.
//
// And the document itself: load, layout and save of our format against
// setHtml, a page layout and toHtml of the same content in the same run (a
// document of 50 pages with tables, pictures and 500 merge fields).
//
//   bench_dokument [runder] [dokument|stavekontroll]   (the second: that part only)
#include "benchstotte.h"

#include "documents/dokument.h"
#include "documents/dokumentformat.h"
#include "documents/flettefelt.h"
#include "documents/ordoppdeling.h"
#include "documents/sidesetter.h"
#include "foundation/minneoppsett.h"
#include "documents/stavekontroll.h"
#include "documents/staveordbok.h"

#include <QElapsedTimer>
#include <QFile>
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextTable>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <hunspell/hunspell.hxx>

namespace {

constexpr int AvsnittPrSide = 29;
constexpr int Sider = 50;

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

// A letter-like document of about `sider` pages: each page a heading, text
// with ten merge fields, a table of four rows and three columns and a picture.
void fyllBrev(QTextDocument &d, int sider)
{
    QImage bilde(240, 120, QImage::Format_RGB32);
    bilde.fill(Qt::white);
    {
        QPainter p(&bilde);
        p.setPen(Qt::darkBlue);
        p.drawRect(10, 10, 220, 100);
        p.drawText(bilde.rect(), Qt::AlignCenter, QStringLiteral("Vekra"));
    }
    QTextCursor m(&d);
    QTextCharFormat vanlig;
    for (int s = 0; s < sider; ++s) {
        if (s > 0)
            m.insertBlock();
        QTextCharFormat overskrift;
        overskrift.setFontPointSize(16);
        overskrift.setFontWeight(QFont::Bold);
        m.insertText(QStringLiteral("Oppfølgingsplan, side %1").arg(s + 1), overskrift);
        for (int a = 0; a < 14; ++a) {
            m.insertBlock();
            m.setCharFormat(vanlig);
            if (a < 5) {
                m.insertText(QStringLiteral("Deltakeren "));
                Flettefelt f;
                f.navn = QStringLiteral("Deltaker.Navn");
                f.visningstekst = f.navn;
                Flettefelt::settInn(m, f);
                m.insertText(QStringLiteral(" har møtt på arbeidstrening hos "), vanlig);
                f.navn = QStringLiteral("Bedrift.Navn");
                f.visningstekst = f.navn;
                Flettefelt::settInn(m, f);
            }
            m.insertText(QStringLiteral(" Vi ble enige om at veilederen tar kontakt med arbeidsgiveren før neste "
                                        "møte, og at deltakeren selv melder fra ved fravær."), vanlig);
        }
        m.insertBlock();
        QTextTable *tabell = m.insertTable(4, 3);
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 3; ++k)
                tabell->cellAt(r, k).firstCursorPosition().insertText(QStringLiteral("Mål %1.%2").arg(r + 1).arg(k + 1));
        m.movePosition(QTextCursor::End);
        m.insertBlock();
        const QString navn = QStringLiteral("bilde%1.png").arg(s);
        d.addResource(QTextDocument::ImageResource, QUrl(navn), bilde);
        QTextImageFormat b;
        b.setName(navn);
        b.setWidth(240);
        b.setHeight(120);
        m.insertImage(b);
    }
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
    // As the program: freed memory is kept for the next document.
    Minneoppsett::beholdFrigittMinne();
    QGuiApplication app(argc, argv);
    const int runder = app.arguments().value(1, QStringLiteral("7")).toInt();
    const QString del = app.arguments().value(2);

    QTemporaryDir mappe;
    const Staveordbok::Oppsett oppsett = Staveordbok::Oppsett::norsk(mappe.path() + QLatin1Char('/'), QStringLiteral("bench"));
    if (!QFile::exists(oppsett.dicFil)) {
        out() << "Finner ikke " << oppsett.dicFil << " (pakken hunspell-no)\n";
        return 1;
    }
    Staveordbok ordbok(oppsett);
    Hunspell bar(QFile::encodeName(oppsett.affFil).constData(), QFile::encodeName(oppsett.dicFil).constData());

    // Load, layout and save.
    if (del.isEmpty() || del == QLatin1String("dokument")) {
        Dokument brev;
        fyllBrev(brev.tekst(), Sider);
        const QByteArray lagret = Dokumentformat::lagre(brev);
        const QString html = brev.tekst().toHtml();
        QList<QByteArray> bildefiler;
        for (int s = 0; s < Sider; ++s) {
            QByteArray png;
            QBuffer fil(&png);
            fil.open(QIODevice::WriteOnly);
            brev.tekst().resource(QTextDocument::ImageResource, QUrl(QStringLiteral("bilde%1.png").arg(s))).value<QImage>().save(&fil, "PNG");
            bildefiler << png;
        }
        QImage enhet(16, 16, QImage::Format_RGB32);
        // The reference pages are as high and wide as our pages' body text.
        const Sideoppsett &so = brev.sideoppsett();
        const double dpi = enhet.logicalDpiX();
        const QSizeF brodtekst((so.bredde() - so.margVenstre - so.margHoyre) * dpi / 1440.0,
                               (so.hoyde() - so.margTopp - so.margBunn) * dpi / 1440.0);
        QList<double> last, sett, sidesett, sider, lagre, tilHtml;
        int vareSider = 0;
        int deresSider = 0;
        QElapsedTimer t;
        for (int i = 0; i < runder; ++i) {
            t.start();
            Dokument lest = Dokumentformat::last(lagret);
            last << double(t.nsecsElapsed()) / 1e6;
            // Saved before the layout: a document laid out in place is set
            // up for its device and is not saved afterwards.
            t.start();
            const QByteArray igjen = Dokumentformat::lagre(lest);
            lagre << double(t.nsecsElapsed()) / 1e6;
            if (igjen != lagret) {
                out() << "Feil: dokumentet ble ikke lagret likt etter lasting\n";
                return 1;
            }
            t.start();
            {
                // Laid out in place, as the page view does with its own copy.
                const Sidesetter setter(lest, &enhet, Sidesetter::IStedet {});
                vareSider = setter.antallSider();
            }
            sidesett << double(t.nsecsElapsed()) / 1e6;

            // The same content as HTML, whose pictures are files beside it:
            // read as PNG on loading and written as PNG on saving, as ours
            // are inside the stored bytes.
            QTextDocument ref;
            t.start();
            for (const QByteArray &png : std::as_const(bildefiler))
                ref.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("bilde%1.png").arg(&png - bildefiler.constData())),
                                QImage::fromData(png, "PNG"));
            ref.setHtml(html);
            sett << double(t.nsecsElapsed()) / 1e6;
            t.start();
            ref.setPageSize(brodtekst);
            deresSider = ref.pageCount();
            sider << double(t.nsecsElapsed()) / 1e6;
            t.start();
            const QString ut = ref.toHtml();
            qsizetype bildebytes = 0;
            for (int s = 0; s < Sider; ++s) {
                QByteArray png;
                QBuffer fil(&png);
                fil.open(QIODevice::WriteOnly);
                ref.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("bilde%1.png").arg(s))).value<QImage>().save(&fil, "PNG");
                bildebytes += png.size();
            }
            tilHtml << double(t.nsecsElapsed()) / 1e6;
            if (ut.isEmpty() || bildebytes == 0)
                return 1;
        }
        const double l = median(last), ls = median(sett), p = median(sidesett), ps = median(sider), s = median(lagre),
                     sh = median(tilHtml);
        out() << "Dokument med 50 sider, tabeller, bilder og 500 flettefelt (" << lagret.size() / 1024
              << " KiB lagret, median av " << runder << " runder, millisekunder)\n";
        out() << QStringLiteral("  %1 %2 %3 %4\n").arg(QString(), -20).arg(QStringLiteral("vårt"), 9)
                     .arg(QStringLiteral("HTML"), 9).arg(QStringLiteral("forhold"), 8);
        auto linje = [](const QString &navn, double var, double ref) {
            out() << QStringLiteral("  %1 %2 %3 %4\n").arg(navn, -20).arg(var, 9, 'f', 1).arg(ref, 9, 'f', 1)
                         .arg(var / ref, 8, 'f', 2);
        };
        linje(QStringLiteral("lasting"), l, ls);
        linje(QStringLiteral("sideoppsett"), p, ps);
        linje(QStringLiteral("lagring"), s, sh);
        linje(QStringLiteral("i alt (mål: under 1,5)"), l + p + s, ls + ps + sh);
        out() << QStringLiteral("  sider: %1 og %2\n\n").arg(vareSider).arg(deresSider);
    }

    if (!del.isEmpty() && del != QLatin1String("stavekontroll"))
        return 0;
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
