/*
 * Lays out a document's body, header and footer for one paint device and draws them page by page.
 * A constructor either clones the three texts or takes the document's own, and both end in leggUt.
 * leggUt turns the twip settings into device pixels, prepares each text, sets the body's page size
 * and the width of header and footer, and gives the text objects the page count. tegnSide draws
 * one page's slice of the body through a clip, then the header and footer with that page's number.
 * skrivUt runs these steps for a paged device.
 */
#include "sidesetter.h"

#include "dokument.h"
#include "tekstobjekttegner.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>

namespace {

// Prepares one text for the device: no document margin, tab stops at the given pixel distance, and
// the device for measuring. Its text objects are set to page 1 of 0 with the current time before
// any layout.
void forbered(QTextDocument *kopi, QPaintDevice *enhet, double tabulator)
{
    // Each of these marks the whole text for a new layout, which costs a
    // walk over every block: only what differs is set.
    if (kopi->documentMargin() != 0)
        kopi->setDocumentMargin(0);
    QTextOption valg = kopi->defaultTextOption();
    if (valg.tabStopDistance() != tabulator) {
        valg.setTabStopDistance(tabulator);
        kopi->setDefaultTextOption(valg);
    }
    QAbstractTextDocumentLayout *utlegg = kopi->documentLayout();
    if (utlegg->paintDevice() != enhet)
        utlegg->setPaintDevice(enhet);
    // Text objects take the room of a page number, not of their names.
    Tekstobjekttegner &tegner = Tekstobjekttegner::for_(*kopi);
    tegner.settSider(1, 0);
    tegner.settTidspunkt(QDateTime::currentDateTime());
}

}

Sidesetter::Sidesetter(const Dokument &dokument, QPaintDevice *enhet)
    : m_dokument(dokument),
      m_kopiTekst(dokument.tekst().clone()),
      m_kopiTopptekst(dokument.topptekst().clone()),
      m_kopiBunntekst(dokument.bunntekst().clone())
{
    // The unique_ptrs own the copies. The rest of the class works only through these raw pointers,
    // which the other constructor points at the document's own texts.
    m_tekst = m_kopiTekst.get();
    m_topptekst = m_kopiTopptekst.get();
    m_bunntekst = m_kopiBunntekst.get();
    leggUt(enhet);
}

Sidesetter::Sidesetter(Dokument &dokument, QPaintDevice *enhet, IStedet)
    : m_dokument(dokument), m_tekst(&dokument.tekst()), m_topptekst(&dokument.topptekst()), m_bunntekst(&dokument.bunntekst())
{
    leggUt(enhet);
}

void Sidesetter::leggUt(QPaintDevice *enhet)
{
    // With no device, the 96 dpi defaults stay.
    if (enhet) {
        m_dpiX = enhet->logicalDpiX();
        m_dpiY = enhet->logicalDpiY();
    }
    const Sideoppsett &s = m_dokument.sideoppsett();
    // For example, an A4 width of 11906 twips at 96 dpi gives 11906 * 96 / 1440 ≈ 793.7 px.
    // Heights pass false so they use the vertical dpi.
    m_side = QSizeF(px(s.bredde()), px(s.hoyde(), false));
    m_brodtekst = QSizeF(m_side.width() - px(s.margVenstre) - px(s.margHoyre),
                         m_side.height() - px(s.margTopp, false) - px(s.margBunn, false));
    const double tab = px(s.tabulator);
    for (QTextDocument *del : {m_tekst, m_topptekst, m_bunntekst})
        forbered(del, enhet, tab);
    // A page size makes QTextDocument split the body into pages of the body's height. Header and
    // footer get only a width, so they grow to fit their content.
    m_tekst->setPageSize(m_brodtekst);
    m_topptekst->setTextWidth(m_brodtekst.width());
    m_bunntekst->setTextWidth(m_brodtekst.width());
    // The text objects learn how many pages there are once the body is laid out.
    const int antall = m_tekst->pageCount();
    for (QTextDocument *del : {m_tekst, m_topptekst, m_bunntekst})
        Tekstobjekttegner::for_(*del).settSider(antall, del == m_tekst ? m_brodtekst.height() : 0);
}

Sidesetter::~Sidesetter() = default;

double Sidesetter::px(int twips, bool vannrett) const
{
    return twips * (vannrett ? m_dpiX : m_dpiY) / 1440.0;
}

int Sidesetter::antallSider() const { return m_tekst->pageCount(); }

void Sidesetter::tegnSide(QPainter &maler, int side) const
{
    const Sideoppsett &s = m_dokument.sideoppsett();
    // Mirrored margins swap left and right on the even pages.
    const bool speil = s.speilvendteMarger && side % 2 == 1;
    const double venstre = px(speil ? s.margHoyre : s.margVenstre);
    const double topp = px(s.margTopp, false);

    QAbstractTextDocumentLayout::PaintContext ramme;
    maler.save();
    // The order matters. Move to the body's corner, clip to the body's size there, then shift up
    // by `side` body heights so this page's slice falls inside the clip. For example, side 2 with
    // a body height of 900 px shows document y 1800–2700.
    maler.translate(venstre, topp);
    maler.setClipRect(QRectF(QPointF(0, 0), m_brodtekst));
    maler.translate(0, -side * m_brodtekst.height());
    // The paint context clip is in document coordinates and limits the layout's drawing to the
    // same slice.
    ramme.clip = QRectF(QPointF(0, side * m_brodtekst.height()), m_brodtekst);
    m_tekst->documentLayout()->draw(&maler, ramme);
    maler.restore();

    // Header and footer are laid out once for all pages, so the page number they show is set
    // before each draw.
    Tekstobjekttegner::for_(*m_topptekst).settFastSide(side + 1);
    Tekstobjekttegner::for_(*m_bunntekst).settFastSide(side + 1);
    if (!m_topptekst->isEmpty()) {
        maler.save();
        maler.translate(venstre, px(s.topptekstAvstand, false));
        m_topptekst->documentLayout()->draw(&maler, {});
        maler.restore();
    }
    if (!m_bunntekst->isEmpty()) {
        maler.save();
        // The footer is placed so that its bottom lies bunntekstAvstand above the sheet's bottom
        // edge, whatever its height.
        const double hoyde = m_bunntekst->documentLayout()->documentSize().height();
        maler.translate(venstre, m_side.height() - px(s.bunntekstAvstand, false) - hoyde);
        m_bunntekst->documentLayout()->draw(&maler, {});
        maler.restore();
    }
}

bool Sidesetter::skrivUt(const Dokument &dokument, QPagedPaintDevice &enhet)
{
    if (!dokument.kanSkrivesUt())
        return false;
    // The page layout is set on the device before the texts are laid out and before the painter
    // begins.
    enhet.setPageLayout(dokument.sideoppsett().sideformat());
    const Sidesetter sider(dokument, &enhet);
    QPainter maler;
    if (!maler.begin(&enhet))
        return false;
    const int antall = sider.antallSider();
    for (int side = 0; side < antall; ++side) {
        // begin() opens the first page, so a new page is started only between pages.
        if (side > 0)
            enhet.newPage();
        sider.tegnSide(maler, side);
    }
    // The result of end() is returned as the result of the whole print.
    return maler.end();
}
