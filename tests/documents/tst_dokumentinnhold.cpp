/*
 * Tests editing features of documents: character and paragraph formats, tab stops, lists, page
 * breaks, tables, pictures, text objects and page setup. Most of them apply a change to "En\nTo
 * tre", save, load and save again. Further tests cover tab stop parsing, zoom steps, text object
 * strings and table commands on a 2 x 3 table. A recording paint device collects the text drawn on
 * each page, so page numbers in body, header and footer can be checked without a printer.
 */
#include "documents/avsnittsformat.h"
#include "documents/bilde.h"
#include "documents/dokument.h"
#include "documents/dokumentformat.h"
#include "documents/sidesetter.h"
#include "documents/tabellredigering.h"
#include "documents/tekstobjekt.h"
#include "documents/zoomtrinn.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QtTest>

#include <memory>

#include <functional>

using Endring = std::function<void(Dokument &)>;
using Sjekk = std::function<bool(const Dokument &)>;
// Declaring the function types as metatypes lets them be used as QTest data columns.
Q_DECLARE_METATYPE(Endring)
Q_DECLARE_METATYPE(Sjekk)

namespace {

// "En" and "To tre": the second paragraph selected.
QTextCursor andre(Dokument &d)
{
    // Block 1 is the second paragraph. Extending to its end with KeepAnchor selects "To tre" but
    // not the paragraph separator.
    QTextCursor c(d.tekst().findBlockByNumber(1));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    return c;
}

QTextCharFormat tegn(const QTextDocument &d)
{
    QTextCursor c(d.findBlockByNumber(1));
    // A cursor reports the format of the character before it, so it is moved one step to read the
    // first character of the second paragraph.
    c.movePosition(QTextCursor::NextCharacter);
    return c.charFormat();
}

QTextTable *forsteTabell(const QTextDocument &d)
{
    // Only direct children of the root frame are searched, so a table nested in a cell is not
    // found.
    for (QTextFrame *r : d.rootFrame()->childFrames())
        if (auto *t = qobject_cast<QTextTable *>(r))
            return t;
    return nullptr;
}

// A table of 2 x 3 after the first paragraph, the caret in its first cell.
QTextCursor medTabell(Dokument &d)
{
    QTextCursor c(d.tekst().findBlockByNumber(0));
    c.movePosition(QTextCursor::EndOfBlock);
    Tabellredigering::settInn(c, 2, 3);
    return c;
}

// The first object character of a document and its format.
std::optional<QTextCharFormat> objekt(const QTextDocument &d)
{
    // Without an object character there is nothing to read; otherwise the fragment holding that
    // position gives the format.
    const int p = d.toPlainText().indexOf(QChar::ObjectReplacementCharacter);
    if (p < 0)
        return std::nullopt;
    for (auto it = d.findBlock(p).begin(); !it.atEnd(); ++it)
        if (it.fragment().contains(p))
            return it.fragment().charFormat();
    return std::nullopt;
}

QImage rutebilde()
{
    QImage bilde(40, 20, QImage::Format_ARGB32);
    bilde.fill(QColor(10, 120, 200));
    // The red pixel at (3,4) and the fill colour let bildetLiggerIDokumentet check the image
    // content after loading.
    bilde.setPixelColor(3, 4, Qt::red);
    return bilde;
}

// Records the text drawn, page by page.
class Tekstopptak : public QPaintEngine
{
public:
    QStringList *sider = nullptr;
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    // Text goes onto the last page string, so the caller must append an empty string before
    // drawing each page, and sider must be set first.
    void drawTextItem(const QPointF &, const QTextItem &bit) override { sider->last() += bit.text(); }
    Type type() const override { return QPaintEngine::User; }
};

class Opptaksside : public QPaintDevice
{
public:
    // The engine writes into this device's own list.
    Opptaksside() { m_motor.sider = &sider; }
    QStringList sider;
    QPaintEngine *paintEngine() const override { return &m_motor; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        // A fixed size and 96 dpi make page layout independent of the screen the test runs on.
        switch (m) {
        case PdmWidth:
            return 794;
        case PdmHeight:
            return 1123;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }

private:
    // The member is mutable because paintEngine is const but must hand out a non-const engine.
    mutable Tekstopptak m_motor;
};

}

class TstDokumentinnhold : public QObject
{
    Q_OBJECT

private slots:
    // Each command's result on "En / To tre", then saved and read again:
    // still there.
    void overleverLagring_data()
    {
        QTest::addColumn<Endring>("endring");
        QTest::addColumn<Sjekk>("sjekk");
        // Wraps a format setter into an Endring that merges the format into the selected second
        // paragraph; tegn then reads it back from the first character there.
        const auto tegnformat = [](std::function<void(QTextCharFormat &)> sett) {
            return Endring([sett](Dokument &d) {
                QTextCharFormat f;
                sett(f);
                andre(d).mergeCharFormat(f);
            });
        };
        QTest::newRow("Overstreket") << tegnformat([](QTextCharFormat &f) { f.setFontStrikeOut(true); })
                                     << Sjekk([](const Dokument &d) { return tegn(d.tekst()).fontStrikeOut(); });
        QTest::newRow("Hevet skrift") << tegnformat([](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); })
                                      << Sjekk([](const Dokument &d) {
                                             return tegn(d.tekst()).verticalAlignment() == QTextCharFormat::AlignSuperScript;
                                         });
        QTest::newRow("Senket skrift") << tegnformat([](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); })
                                       << Sjekk([](const Dokument &d) {
                                              return tegn(d.tekst()).verticalAlignment() == QTextCharFormat::AlignSubScript;
                                          });
        QTest::newRow("skriftfarge og utheving")
            << tegnformat([](QTextCharFormat &f) {
                   f.setForeground(QColor(0, 128, 0));
                   f.setBackground(QColor(255, 255, 0));
               })
            << Sjekk([](const Dokument &d) {
                   return tegn(d.tekst()).foreground().color() == QColor(0, 128, 0)
                       && tegn(d.tekst()).background().color() == QColor(255, 255, 0);
               });
        QTest::newRow("Avsnitt") << Endring([](Dokument &d) {
            QTextBlockFormat f;
            // The check below expects the same six values back after loading: indents and spacing
            // within 0.01, and line height exactly.
            Avsnittsformat {10, 5, -4, 6, 12, 150}.bruk(f);
            andre(d).mergeBlockFormat(f);
        }) << Sjekk([](const Dokument &d) {
            const Avsnittsformat a = Avsnittsformat::fra(d.tekst().findBlockByNumber(1).blockFormat());
            return qAbs(a.venstreInnrykk - 10) < 0.01 && qAbs(a.hoyreInnrykk - 5) < 0.01 && qAbs(a.forsteLinje + 4) < 0.01
                && qAbs(a.avstandFor - 6) < 0.01 && qAbs(a.avstandEtter - 12) < 0.01 && a.linjehoyde == 150;
        });
        QTest::newRow("Oppsett tabulator") << Endring([](Dokument &d) {
            QTextBlockFormat f;
            // The string is valid, so the optional is dereferenced directly. The check compares
            // the same text, which relies on the round trip shown in tabulatorer.
            f.setTabPositions(*Tabulatorer::les(QStringLiteral("2,5; 8h")));
            andre(d).mergeBlockFormat(f);
        }) << Sjekk([](const Dokument &d) {
            return Tabulatorer::tekst(d.tekst().findBlockByNumber(1).blockFormat().tabPositions()) == QStringLiteral("2,5; 8h");
        });
        QTest::newRow("Oppsett punktliste") << Endring([](Dokument &d) {
            QTextListFormat f;
            f.setStyle(QTextListFormat::ListUpperRoman);
            f.setNumberPrefix(QStringLiteral("("));
            f.setNumberSuffix(QStringLiteral(")"));
            // Only the selected second paragraph becomes the list, with upper Roman numbering and
            // parenthesised numbers.
            andre(d).createList(f);
        }) << Sjekk([](const Dokument &d) {
            const QTextList *l = d.tekst().findBlockByNumber(1).textList();
            return l && l->format().style() == QTextListFormat::ListUpperRoman && l->format().numberPrefix() == QStringLiteral("(")
                && l->format().numberSuffix() == QStringLiteral(")");
        });
        QTest::newRow("Sett inn sideskift") << Endring([](Dokument &d) {
            QTextBlockFormat f;
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            andre(d).mergeBlockFormat(f);
        }) << Sjekk([](const Dokument &d) {
            return d.tekst().findBlockByNumber(1).blockFormat().pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore;
        });
        QTest::newRow("Tabell, sammenslått og delt")
            << Endring([](Dokument &d) {
                   QTextCursor c = medTabell(d);
                   // The first cell merges with its right neighbour, giving it a column span of 2.
                   // The row added under it makes the table 3 x 3, and then cell (1,2) merges
                   // downward for a row span of 2.
                   Tabellredigering::slaSammen(c, false);
                   Tabellredigering::settInnRad(c);
                   QTextCursor siste(forsteTabell(d.tekst())->cellAt(1, 2).firstCursorPosition());
                   Tabellredigering::slaSammen(siste, true);
               })
            << Sjekk([](const Dokument &d) {
                   const QTextTable *t = forsteTabell(d.tekst());
                   return t && t->rows() == 3 && t->columns() == 3 && t->cellAt(0, 0).columnSpan() == 2
                       && t->cellAt(1, 2).rowSpan() == 2;
               });
        QTest::newRow("kanter per side og skygge")
            << Endring([](Dokument &d) {
                   QTextCursor c = medTabell(d);
                   Tabellredigering::settKant(c, Tabellredigering::Side::Venstre, 0);
                   Tabellredigering::settKant(c, Tabellredigering::Side::Bunn, 2.5, Qt::blue);
                   Tabellredigering::settSkygge(c, QColor(220, 220, 220));
               })
            << Sjekk([](const Dokument &d) {
                   const QTextTable *t = forsteTabell(d.tekst());
                   if (!t)
                       return false;
                   QTextCursor forste = t->cellAt(0, 0).firstCursorPosition();
                   QTextCursor neste = t->cellAt(0, 1).firstCursorPosition();
                   using S = Tabellredigering::Side;
                   const QTextTableCellFormat f = t->cellAt(0, 0).format().toTableCellFormat();
                   // Topp of the same cell and Venstre of the next cell stay at 0.5, and the next
                   // cell has no background. So settKant and settSkygge change only the caret's
                   // cell.
                   return t->format().borderCollapse() && Tabellredigering::kant(forste, S::Venstre) == 0
                       && Tabellredigering::kant(forste, S::Bunn) == 2.5 && Tabellredigering::kant(forste, S::Topp) == 0.5
                       && f.bottomBorderBrush().color() == QColor(Qt::blue) && f.background().color() == QColor(220, 220, 220)
                       && Tabellredigering::kant(neste, S::Venstre) == 0.5 && t->cellAt(0, 1).format().background().style() == Qt::NoBrush;
               });
        QTest::newRow("bilde ved avsnittet, ny størrelse")
            << Endring([](Dokument &d) {
                   QTextCursor c(d.tekst().findBlockByNumber(1));
                   Bilde::settInn(c, rutebilde());
                   // 3 is the picture's position: "En" and the paragraph separator take positions
                   // 0 to 2, so a picture inserted at the start of block 1 lands at 3.
                   Bilde::settPlassering(d.tekst(), 3, Bilde::Plassering::AvsnittHoyre);
                   Bilde::settStorrelse(d.tekst(), 3, QSizeF(80, 40));
               })
            << Sjekk([](const Dokument &d) {
                   const std::optional<QTextCharFormat> f = objekt(d.tekst());
                   return f && f->isImageFormat() && Bilde::plassering(d.tekst(), *f) == Bilde::Plassering::AvsnittHoyre
                       && Bilde::storrelse(d.tekst(), 3) == QSizeF(80, 40);
               });
        QTest::newRow("bilde tilbake i teksten")
            << Endring([](Dokument &d) {
                   QTextCursor c(d.tekst().findBlockByNumber(1));
                   Bilde::settInn(c, rutebilde());
                   Bilde::settPlassering(d.tekst(), 3, Bilde::Plassering::AvsnittVenstre);
                   // Moving to a paragraph placement and back checks that SomTekst restores the
                   // picture as an inline character.
                   Bilde::settPlassering(d.tekst(), 3, Bilde::Plassering::SomTekst);
               })
            << Sjekk([](const Dokument &d) {
                   const std::optional<QTextCharFormat> f = objekt(d.tekst());
                   return f && f->isImageFormat() && Bilde::plassering(d.tekst(), *f) == Bilde::Plassering::SomTekst;
               });
        QTest::newRow("tekstobjekt i bunnteksten") << Endring([](Dokument &d) {
            QTextCursor c(&d.bunntekst());
            c.insertText(QStringLiteral("Side "));
            Tekstobjekt::settInn(c, Tekstobjekt::Art::ForrigeSidenummer);
        }) << Sjekk([](const Dokument &d) {
            const std::optional<QTextCharFormat> f = objekt(d.bunntekst());
            return f && Tekstobjekt::art(*f) == Tekstobjekt::Art::ForrigeSidenummer
                && d.bunntekst().toPlainText().startsWith(QStringLiteral("Side "));
        });
        QTest::newRow("Størrelse, Retning, Marger") << Endring([](Dokument &d) {
            // These page setup values must all come back after loading, including the header
            // distance.
            d.sideoppsett().papirBredde = 8391;
            d.sideoppsett().papirHoyde = 11906;
            d.sideoppsett().liggende = true;
            d.sideoppsett().margVenstre = 567;
            d.sideoppsett().topptekstAvstand = 400;
        }) << Sjekk([](const Dokument &d) {
            const Sideoppsett &s = d.sideoppsett();
            return s.papirBredde == 8391 && s.papirHoyde == 11906 && s.liggende && s.margVenstre == 567
                && s.topptekstAvstand == 400;
        });
    }
    void overleverLagring()
    {
        QFETCH(Endring, endring);
        QFETCH(Sjekk, sjekk);
        Dokument dokument;
        // setPlainText gives the two paragraphs "En" and "To tre" that the helpers select from.
        dokument.tekst().setPlainText(QStringLiteral("En\nTo tre"));
        endring(dokument);
        // Checking before saving separates a failing command from a failing save or load.
        QVERIFY(sjekk(dokument));
        const QByteArray bytes = Dokumentformat::lagre(dokument);
        const Dokument lest = Dokumentformat::last(bytes);
        QVERIFY(lest.lesbar());
        QVERIFY(sjekk(lest));
        // Saved again, the same bytes.
        QCOMPARE(Dokumentformat::lagre(lest), bytes);
    }

    // The picture is kept in the document: the file it came from can go.
    void bildetLiggerIDokumentet()
    {
        QTemporaryDir mappe;
        const QString fil = mappe.filePath(QStringLiteral("logo.png"));
        QVERIFY(rutebilde().save(fil));
        Dokument dokument;
        QTextCursor c(&dokument.tekst());
        QVERIFY(Bilde::settInn(c, QImage(fil)));
        const QByteArray bytes = Dokumentformat::lagre(dokument);
        // The file is removed before loading, so the picture can only come from the saved bytes,
        // which also must not name the file.
        QVERIFY(QFile::remove(fil));
        QVERIFY(!bytes.contains(fil.toUtf8()));

        const Dokument lest = Dokumentformat::last(bytes);
        const std::optional<QTextCharFormat> f = objekt(lest.tekst());
        QVERIFY(f && f->isImageFormat());
        const QImage bilde = lest.tekst().resource(QTextDocument::ImageResource, QUrl(f->toImageFormat().name())).value<QImage>();
        QCOMPARE(bilde.size(), QSize(40, 20));
        QCOMPARE(bilde.pixelColor(3, 4), QColor(Qt::red));
        // A pixel away from (3,4) keeps the fill colour, so the whole image is stored and not just
        // its size.
        QCOMPARE(bilde.pixelColor(10, 10), QColor(10, 120, 200));
    }

    // Page number and count in the footer, next and previous page in the
    // header and a page number in the body, on three pages as printed.
    void tekstobjekterPerSide()
    {
        Dokument d;
        QTextCursor c(&d.tekst());
        c.insertText(QStringLiteral("Første"));
        for (const QString &tekst : {QStringLiteral("Andre"), QStringLiteral("Tredje")}) {
            QTextBlockFormat skift;
            skift.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            // Each pass starts a paragraph on a new page and ends it with a page number object,
            // giving three pages.
            c.insertBlock(skift);
            c.insertText(tekst + QStringLiteral(" på s."));
            Tekstobjekt::settInn(c, Tekstobjekt::Art::Sidenummer);
        }
        QTextCursor bunn(&d.bunntekst());
        bunn.insertText(QStringLiteral("Side "));
        Tekstobjekt::settInn(bunn, Tekstobjekt::Art::Sidenummer);
        bunn.insertText(QStringLiteral(" av "));
        Tekstobjekt::settInn(bunn, Tekstobjekt::Art::Sideantall);
        QTextCursor topp(&d.topptekst());
        topp.insertText(QStringLiteral("<"));
        Tekstobjekt::settInn(topp, Tekstobjekt::Art::ForrigeSidenummer);
        topp.insertText(QStringLiteral("|"));
        Tekstobjekt::settInn(topp, Tekstobjekt::Art::NesteSidenummer);
        // The header reads "<previous|next>". Page 1 has no previous and page 3 no next, so those
        // parts come out empty, as in the expectations below.
        topp.insertText(QStringLiteral(">"));

        // The same pages from copies and laid out in place; the copies leave
        // the document as it was.
        const QByteArray lagret = Dokumentformat::lagre(d);
        Dokument lest = Dokumentformat::last(lagret);
        // false lays out through a const document, which must leave it unchanged; true uses
        // IStedet and lays out the document itself.
        for (const bool iStedet : {false, true}) {
            Opptaksside side;
            const std::unique_ptr<Sidesetter> sider = iStedet
                ? std::make_unique<Sidesetter>(lest, &side, Sidesetter::IStedet {})
                : std::make_unique<Sidesetter>(std::as_const(lest), &side);
            QCOMPARE(sider->antallSider(), 3);
            QPainter maler(&side);
            for (int i = 0; i < sider->antallSider(); ++i) {
                // A new empty string opens each page before drawing, because the engine appends to
                // the last one.
                side.sider << QString();
                sider->tegnSide(maler, i);
            }
            // Only the const variant is expected to leave the saved bytes unchanged.
            if (!iStedet)
                QCOMPARE(Dokumentformat::lagre(lest), lagret);
            // QVERIFY2 prints the whole page text when a check fails.
            QVERIFY2(side.sider.at(0).contains(QStringLiteral("<|2>")), qPrintable(side.sider.at(0)));
            QVERIFY2(side.sider.at(0).contains(QStringLiteral("Side 1 av 3")), qPrintable(side.sider.at(0)));
            QVERIFY2(side.sider.at(1).contains(QStringLiteral("Andre på s.2")), qPrintable(side.sider.at(1)));
            QVERIFY2(side.sider.at(1).contains(QStringLiteral("<1|3>")), qPrintable(side.sider.at(1)));
            QVERIFY2(side.sider.at(1).contains(QStringLiteral("Side 2 av 3")), qPrintable(side.sider.at(1)));
            QVERIFY2(side.sider.at(2).contains(QStringLiteral("Tredje på s.3")), qPrintable(side.sider.at(2)));
            QVERIFY2(side.sider.at(2).contains(QStringLiteral("<2|>")), qPrintable(side.sider.at(2)));
            QVERIFY2(side.sider.at(2).contains(QStringLiteral("Side 3 av 3")), qPrintable(side.sider.at(2)));
        }
    }

    void tekstobjektTekst_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("tekst");
        using A = Tekstobjekt::Art;
        QTest::newRow("dato") << int(A::Dato) << 1 << QStringLiteral("05.03.2026");
        QTest::newRow("klokkeslett") << int(A::Klokkeslett) << 1 << QStringLiteral("09:07");
        // With 4 pages in all, there is no next page after page 4 and no previous page before page
        // 1, so both give an empty string.
        QTest::newRow("neste på siste side") << int(A::NesteSidenummer) << 4 << QString();
        QTest::newRow("forrige på første side") << int(A::ForrigeSidenummer) << 1 << QString();
        QTest::newRow("forrige") << int(A::ForrigeSidenummer) << 3 << QStringLiteral("2");
    }
    void tekstobjektTekst()
    {
        QFETCH(int, art);
        QFETCH(int, side);
        QFETCH(QString, tekst);
        // The total is 4 pages and the time is fixed, so the date and time rows are stable. The 30
        // seconds do not appear in the time string.
        QCOMPARE(Tekstobjekt::tekst(Tekstobjekt::Art(art), side, 4, QDateTime(QDate(2026, 3, 5), QTime(9, 7, 30))), tekst);
    }

    void zoomtrinn_data()
    {
        QTest::addColumn<int>("posisjon");
        QTest::addColumn<double>("skala");
        QTest::addColumn<int>("visning");
        QTest::addColumn<QString>("etikett");
        const int normal = int(Zoomtrinn::Visning::Normal);
        // Positions 0 to 8 give these percentages in order: scale is the percentage divided by 100
        // and the label is the number plus "%". For example, position 3 gives 1.0 and "100%".
        const double prosent[] = {25, 50, 75, 100, 125, 150, 175, 200, 300};
        for (int p = 0; p <= 8; ++p)
            QTest::addRow("%d", p) << p << prosent[p] / 100 << normal << QString::number(int(prosent[p])) + QLatin1Char('%');
        QTest::newRow("9") << 9 << 1.0 << int(Zoomtrinn::Visning::HelSide) << QStringLiteral("Side");
        QTest::newRow("10") << 10 << 1.0 << int(Zoomtrinn::Visning::Side) << QStringLiteral("Full");
        // Positions below 0 fall back to the first step; positions past the last fall back to the
        // Full view.
        QTest::newRow("under") << -3 << 0.25 << normal << QStringLiteral("25%");
        QTest::newRow("over") << 42 << 1.0 << int(Zoomtrinn::Visning::Side) << QStringLiteral("Full");
    }
    void zoomtrinn()
    {
        QFETCH(int, posisjon);
        QFETCH(double, skala);
        QFETCH(int, visning);
        QFETCH(QString, etikett);
        const Zoomtrinn t = Zoomtrinn::trinn(posisjon);
        QCOMPARE(t.skala, skala);
        QCOMPARE(int(t.visning), visning);
        QCOMPARE(t.etikett, etikett);
    }

    void tabulatorer_data()
    {
        QTest::addColumn<QString>("skrevet");
        QTest::addColumn<bool>("gyldig");
        QTest::addColumn<QString>("vist");
        QTest::newRow("tom") << QString() << true << QString();
        // Entries come back sorted by position, and spaces around ";" are accepted. "1v" is shown
        // as "1" while the "s" and "h" suffixes stay.
        QTest::newRow("sortert, typer") << QStringLiteral("8h; 2,5 ;4s;1v") << true << QStringLiteral("1; 2,5; 4s; 8h");
        // A point is accepted as the decimal mark and shown as a comma.
        QTest::newRow("punktum") << QStringLiteral("3.5") << true << QStringLiteral("3,5");
        // Any invalid entry makes the whole string invalid and les returns no value.
        QTest::newRow("bokstaver") << QStringLiteral("2; x") << false << QString();
        QTest::newRow("ukjent type") << QStringLiteral("2q") << false << QString();
        QTest::newRow("negativ") << QStringLiteral("-1") << false << QString();
    }
    void tabulatorer()
    {
        QFETCH(QString, skrevet);
        QFETCH(bool, gyldig);
        QFETCH(QString, vist);
        const auto lest = Tabulatorer::les(skrevet);
        QCOMPARE(lest.has_value(), gyldig);
        if (lest)
            QCOMPARE(Tabulatorer::tekst(*lest), vist);
    }

    // Rows and columns in and out, merging and splitting, on a 2 x 3 table
    // with the caret in the cell given.
    void tabellkommandoer_data()
    {
        QTest::addColumn<int>("rad");
        QTest::addColumn<int>("kolonne");
        QTest::addColumn<QString>("kommando");
        // The form is "rowsxcolumns" followed by " (r,k)=rowspanxcolumnspan" for each merged cell
        // at its top-left position.
        QTest::addColumn<QString>("form");
        QTest::newRow("rad under") << 0 << 1 << "settInnRad" << "3x3";
        QTest::newRow("kolonne til høyre") << 1 << 2 << "settInnKolonne" << "2x4";
        QTest::newRow("fjern rad") << 1 << 0 << "fjernRad" << "1x3";
        QTest::newRow("fjern kolonne") << 0 << 0 << "fjernKolonne" << "2x2";
        QTest::newRow("slå sammen med høyre") << 0 << 1 << "slaSammen" << "2x3 (0,1)=1x2";
        // A cell in the last column has no right neighbour, so merging leaves the table unchanged.
        QTest::newRow("slå sammen ytterst") << 0 << 2 << "slaSammen" << "2x3";
        QTest::newRow("slå sammen vertikalt") << 0 << 0 << "slaSammenLoddrett" << "2x3 (0,0)=2x1";
        QTest::newRow("del usammenslått") << 0 << 0 << "del" << "2x3";
        // With the column selected, slaSammen merges the selection vertically even without the
        // vertical flag.
        QTest::newRow("merk kolonne, slå sammen") << 0 << 2 << "merkKolonne+slaSammen" << "2x3 (0,2)=2x1";
        // Merging the selected row and then splitting it gives back the plain 2 x 3 table.
        QTest::newRow("merk rad, slå sammen, del") << 1 << 0 << "merkRad+slaSammen+del" << "2x3";
    }
    void tabellkommandoer()
    {
        QFETCH(int, rad);
        QFETCH(int, kolonne);
        QFETCH(QString, kommando);
        QFETCH(QString, form);
        Dokument d;
        d.tekst().setPlainText(QStringLiteral("En"));
        // The returned cursor is not needed, because the cursor is taken from the chosen cell
        // below.
        medTabell(d);
        QTextTable *t = forsteTabell(d.tekst());
        QTextCursor c = t->cellAt(rad, kolonne).firstCursorPosition();
        // slaSammen is wrapped in lambdas so the default and vertical variants fit the same
        // one-cursor signature.
        const QHash<QString, std::function<bool(QTextCursor &)>> kommandoer = {
            {"settInnRad", &Tabellredigering::settInnRad},
            {"settInnKolonne", &Tabellredigering::settInnKolonne},
            {"fjernRad", &Tabellredigering::fjernRad},
            {"fjernKolonne", &Tabellredigering::fjernKolonne},
            {"slaSammen", [](QTextCursor &m) { return Tabellredigering::slaSammen(m); }},
            {"slaSammenLoddrett", [](QTextCursor &m) { return Tabellredigering::slaSammen(m, true); }},
            {"del", &Tabellredigering::del},
            {"merkKolonne", &Tabellredigering::merkKolonne},
            {"merkRad", &Tabellredigering::merkRad},
        };
        for (const QString &k : kommando.split(QLatin1Char('+')))
            kommandoer.value(k)(c);
        QString vist = QStringLiteral("%1x%2").arg(t->rows()).arg(t->columns());
        for (int r = 0; r < t->rows(); ++r)
            for (int k = 0; k < t->columns(); ++k) {
                const QTextTableCell celle = t->cellAt(r, k);
                // cellAt on a covered position returns the spanning cell, whose row and column are
                // its top-left. That check lists each merged cell once.
                if (celle.row() == r && celle.column() == k && (celle.rowSpan() > 1 || celle.columnSpan() > 1))
                    vist += QStringLiteral(" (%1,%2)=%3x%4").arg(r).arg(k).arg(celle.rowSpan()).arg(celle.columnSpan());
            }
        QCOMPARE(vist, form);
    }

    // Removing the last row takes the table away; the text around stays.
    void sisteRadFjernerTabellen()
    {
        Dokument d;
        d.tekst().setPlainText(QStringLiteral("En\nTo"));
        QTextCursor c(d.tekst().findBlockByNumber(0));
        c.movePosition(QTextCursor::EndOfBlock);
        Tabellredigering::settInn(c, 1, 2);
        // On a one-row table, removing the row removes the whole table and leaves the surrounding
        // paragraphs as they were.
        QVERIFY(Tabellredigering::fjernRad(c));
        QVERIFY(!forsteTabell(d.tekst()));
        QCOMPARE(d.tekst().toPlainText(), QStringLiteral("En\nTo"));
    }
};

// QTEST_MAIN runs every private slot in turn; the moc include is needed for the Q_OBJECT class
// declared in this .cpp file.
QTEST_MAIN(TstDokumentinnhold)
#include "tst_dokumentinnhold.moc"
