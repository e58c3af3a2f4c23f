/*
 * Resolves and draws a document's live text objects through Qt's object handler interface. for_
 * registers one drawer per document layout and reuses it on later calls. settSider, settFastSide
 * and settTidspunkt set shared state that tekst reads. The layout calls intrinsicSize for the room
 * an object takes and drawObject to paint it, and both turn the format into text through tekst, so
 * the page state must be set before layout and painting for the numbers to come out right.
 */
#include "tekstobjekttegner.h"

#include "tekstobjekt.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>

Tekstobjekttegner::Tekstobjekttegner(QObject *eier) : QObject(eier) {}

Tekstobjekttegner &Tekstobjekttegner::for_(QTextDocument &dokument)
{
    QAbstractTextDocumentLayout *oppsett = dokument.documentLayout();
    // When a drawer of this class is already registered for the object type it is returned, and no
    // second one is registered; the dynamic_cast yields null when there is no handler or one of
    // another class.
    if (auto *tegner = dynamic_cast<Tekstobjekttegner *>(oppsett->handlerForObject(Tekstobjekt::Objekttype)))
        return *tegner;
    // Parented to the document, so the document deletes it.
    auto *tegner = new Tekstobjekttegner(&dokument);
    oppsett->registerHandler(Tekstobjekt::Objekttype, tegner);
    return *tegner;
}

void Tekstobjekttegner::settSider(int antall, double sidehoyde)
{
    m_antall = antall;
    m_sidehoyde = sidehoyde;
}

QString Tekstobjekttegner::tekst(const QTextFormat &format, double y) const
{
    const std::optional<Tekstobjekt::Art> art = Tekstobjekt::art(format);
    if (!art)
        return {};
    // Without pages, the kind's caption is shown in brackets.
    if (m_antall <= 0)
        return QLatin1Char('[') + Tekstobjekt::navn(*art) + QLatin1Char(']');
    // A fixed page (header or footer) wins. Otherwise the page follows from y: with sidehoyde 1000
    // and 5 pages, y 2500 gives int(2.5)+1 = 3, and y 7000 is clamped to 5.
    int side = m_fastSide;
    if (side <= 0)
        side = m_sidehoyde > 0 ? qBound(1, int(y / m_sidehoyde) + 1, m_antall) : 1;
    // An unset time falls back to the clock time at each call.
    return Tekstobjekt::tekst(*art, side, m_antall, m_naa.isValid() ? m_naa : QDateTime::currentDateTime());
}

QSizeF Tekstobjekttegner::intrinsicSize(QTextDocument *dokument, int posisjon, const QTextFormat &format)
{
    Q_UNUSED(posisjon);
    const QFontMetricsF mal(format.toCharFormat().font(), dokument->documentLayout()->paintDevice());
    // Room for the widest text the object may show.
    QString prove = tekst(format, 0);
    // With pages, the number kinds reserve as many zeros as the page count has digits (three for
    // 120 pages), so the width stays the same whichever page is drawn; date and time keep the text
    // resolved at y 0.
    if (m_antall > 0) {
        const std::optional<Tekstobjekt::Art> art = Tekstobjekt::art(format);
        if (art && *art != Tekstobjekt::Art::Dato && *art != Tekstobjekt::Art::Klokkeslett)
            prove = QString(QString::number(m_antall).size(), QLatin1Char('0'));
    }
    // As high as the font's ascent and drawn on the line's baseline, so the
    // text sits level with the text around it.
    return QSizeF(mal.horizontalAdvance(prove), mal.ascent());
}

void Tekstobjekttegner::drawObject(QPainter *maler, const QRectF &rute, QTextDocument *dokument, int posisjon,
                                   const QTextFormat &format)
{
    Q_UNUSED(posisjon);
    const QTextCharFormat tegn = format.toCharFormat();
    maler->save();
    QPaintDevice *enhet = dokument->documentLayout()->paintDevice();
    // Uses the font for the layout's paint device when there is one, the same device intrinsicSize
    // measures against.
    maler->setFont(enhet ? QFont(tegn.font(), enhet) : tegn.font());
    // The grey fill marks objects in the editor, where there are no pages.
    if (m_antall <= 0)
        maler->fillRect(rute, QColor(230, 230, 230));
    // A format with no foreground brush draws in black.
    maler->setPen(tegn.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : tegn.foreground().color());
    // For body text, the vertical centre of the box decides which page number is shown.
    maler->drawText(QPointF(rute.left(), rute.bottom()), tekst(format, rute.center().y()));
    maler->restore();
}
