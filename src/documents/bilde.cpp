/*
 * Puts pictures into a QTextDocument as image resources named from a SHA-1 of their PNG bytes,
 * finds the picture at a cursor, and reads or changes its place and size. Qt keeps a floating
 * picture's place as a frame tied to its format. So settPlassering deletes the picture's character
 * and inserts the same format again, with or without a frame. For storage, medPlassering copies
 * the place into PlasseringEgenskap and drops the frame link. lagretPlassering and settInnFormat
 * turn that property back into a frame on loading.
 */
#include "bilde.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

namespace Bilde {

namespace {

// SomTekst, and any value not listed, falls through to an inline picture.
QTextFrameFormat::Position ramme(Plassering p)
{
    switch (p) {
    case Plassering::AvsnittVenstre:
        return QTextFrameFormat::FloatLeft;
    case Plassering::AvsnittHoyre:
        return QTextFrameFormat::FloatRight;
    case Plassering::SomTekst:
        break;
    }
    return QTextFrameFormat::InFlow;
}

// The format of the character at `posisjon` as the document holds it (a
// cursor's format leaves out the floating frame the picture belongs to).
QTextCharFormat formatVed(const QTextDocument &dokument, int posisjon)
{
    const QTextBlock blokk = dokument.findBlock(posisjon);
    // Walks the block's fragments to find the one containing the position. If none does, an empty
    // format is returned, which isImageFormat rejects.
    for (auto it = blokk.begin(); !it.atEnd(); ++it) {
        const QTextFragment bit = it.fragment();
        if (posisjon >= bit.position() && posisjon < bit.position() + bit.length())
            return bit.charFormat();
    }
    return {};
}

}

bool settInn(QTextCursor &markor, const QImage &bilde, double maksBredde)
{
    if (bilde.isNull())
        return false;
    // The PNG bytes only make the name, so pictures with the same content map to the same resource
    // name.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    bilde.save(&buffer, "PNG");
    const QString navn = QStringLiteral("bilde:")
                         + QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha1).toHex());
    markor.document()->addResource(QTextDocument::ImageResource, QUrl(navn), bilde);
    QTextImageFormat f;
    f.setName(navn);
    QSizeF storrelse = bilde.size();
    // Scaled with its proportions kept: 800×600 with maksBredde 400 becomes 400×300. A narrower
    // picture keeps its size.
    if (maksBredde > 0 && storrelse.width() > maksBredde)
        storrelse *= maksBredde / storrelse.width();
    f.setWidth(storrelse.width());
    f.setHeight(storrelse.height());
    markor.insertImage(f);
    return true;
}

std::optional<int> ved(const QTextCursor &markor)
{
    const QTextDocument *d = markor.document();
    QList<int> steder;
    // Checked in order: a one-character selection, the character after the caret, then the one
    // before. Each must be an object replacement character with an image format.
    if (markor.hasSelection() && markor.selectionEnd() - markor.selectionStart() == 1)
        steder << markor.selectionStart();
    steder << markor.position() << markor.position() - 1;
    for (int p : steder)
        if (p >= 0 && d->characterAt(p) == QChar::ObjectReplacementCharacter && formatVed(*d, p).isImageFormat())
            return p;
    return std::nullopt;
}

Plassering plassering(const QTextDocument &dokument, const QTextFormat &format)
{
    // A floating picture's format is tied to a QTextFrame; an inline picture has no such object.
    const auto *r = qobject_cast<const QTextFrame *>(dokument.objectForFormat(format));
    if (!r)
        return Plassering::SomTekst;
    switch (r->frameFormat().position()) {
    case QTextFrameFormat::FloatLeft:
        return Plassering::AvsnittVenstre;
    case QTextFrameFormat::FloatRight:
        return Plassering::AvsnittHoyre;
    default:
        return Plassering::SomTekst;
    }
}

void settInnFormat(QTextCursor &markor, const QTextImageFormat &format, Plassering p)
{
    QTextImageFormat f = format;
    // Both the stored place and the old frame link are removed, so the place comes only from `p`.
    f.clearProperty(PlasseringEgenskap);
    f.clearProperty(QTextFormat::ObjectIndex);
    if (p == Plassering::SomTekst)
        markor.insertImage(f);
    else
        markor.insertImage(f, ramme(p));
}

bool settPlassering(QTextDocument &dokument, int posisjon, Plassering p)
{
    const QTextCharFormat f = formatVed(dokument, posisjon);
    if (!f.isImageFormat())
        return false;
    QTextCursor c(&dokument);
    // Removing and inserting in one edit block makes them a single undo step.
    c.beginEditBlock();
    c.setPosition(posisjon);
    c.setPosition(posisjon + 1, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    settInnFormat(c, f.toImageFormat(), p);
    c.endEditBlock();
    return true;
}

QSizeF storrelse(const QTextDocument &dokument, int posisjon)
{
    const QTextImageFormat f = formatVed(dokument, posisjon).toImageFormat();
    return QSizeF(f.width(), f.height());
}

bool settStorrelse(QTextDocument &dokument, int posisjon, const QSizeF &storrelse)
{
    // A size with zero or negative width or height is refused.
    if (!formatVed(dokument, posisjon).isImageFormat() || storrelse.isEmpty())
        return false;
    QTextCursor c(&dokument);
    c.setPosition(posisjon);
    c.setPosition(posisjon + 1, QTextCursor::KeepAnchor);
    QTextImageFormat f;
    f.setWidth(storrelse.width());
    f.setHeight(storrelse.height());
    // Merging changes only width and height; the resource name and the other properties stay.
    c.mergeCharFormat(f);
    return true;
}

QTextImageFormat medPlassering(const QTextDocument &dokument, const QTextImageFormat &format)
{
    QTextImageFormat f = format;
    const Plassering p = plassering(dokument, format);
    // The object index refers to a frame in this document only, so it is not stored.
    f.clearProperty(QTextFormat::ObjectIndex);
    if (p != Plassering::SomTekst)
        f.setProperty(PlasseringEgenskap, int(p));
    return f;
}

Plassering lagretPlassering(const QTextFormat &format)
{
    const int p = format.intProperty(PlasseringEgenskap);
    // Any other value, including a missing property (read as 0, which is SomTekst), gives an
    // inline picture.
    return p == int(Plassering::AvsnittVenstre) || p == int(Plassering::AvsnittHoyre) ? Plassering(p)
                                                                                       : Plassering::SomTekst;
}

}
