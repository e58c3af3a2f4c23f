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
    Sidesetter(const Dokument &dokument, QPaintDevice *enhet);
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

    const Dokument &m_dokument;
    double m_dpiX = 96;
    double m_dpiY = 96;
    QSizeF m_side;
    QSizeF m_brodtekst;
    std::unique_ptr<QTextDocument> m_tekst;
    std::unique_ptr<QTextDocument> m_topptekst;
    std::unique_ptr<QTextDocument> m_bunntekst;
};
