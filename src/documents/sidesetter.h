#pragma once

#include <QSizeF>

#include <memory>

class Dokument;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QTextDocument;

// Lays a document out in pages for one paint device (screen, printer or PDF
// writer) and draws them: the page size and margins come from the document's
// page settings, the header and footer go on every page.
class Sidesetter
{
public:
    // Lays out copies: the document itself is left as it is.
    Sidesetter(const Dokument &dokument, QPaintDevice *enhet);
    // Lays out the document's own texts, saving the copy: for a document
    // made to be printed or shown as pages, never one shown in an editor or
    // saved afterwards (its margins and tab stops are set for the device).
    // It must outlive the Sidesetter.
    struct IStedet {};
    Sidesetter(Dokument &dokument, QPaintDevice *enhet, IStedet);
    ~Sidesetter();

    int antallSider() const;
    // The page in the device's pixels.
    QSizeF sidestorrelse() const { return m_side; }
    // Draws page `side` (from 0) with the painter's origin at the page's
    // top-left corner.
    void tegnSide(QPainter &maler, int side) const;

    // Sets the device's page from the document's page settings and prints
    // every page on it. False when the document may not be printed or the
    // device would not take a painter.
    static bool skrivUt(const Dokument &dokument, QPagedPaintDevice &enhet);

private:
    double px(int twips, bool vannrett = true) const;
    void leggUt(QPaintDevice *enhet);

    const Dokument &m_dokument;
    double m_dpiX = 96;
    double m_dpiY = 96;
    QSizeF m_side;
    QSizeF m_brodtekst;
    // The texts laid out: the copies below, or the document's own.
    QTextDocument *m_tekst = nullptr;
    QTextDocument *m_topptekst = nullptr;
    QTextDocument *m_bunntekst = nullptr;
    std::unique_ptr<QTextDocument> m_kopiTekst;
    std::unique_ptr<QTextDocument> m_kopiTopptekst;
    std::unique_ptr<QTextDocument> m_kopiBunntekst;
};
