/*
 * Draws a screen's icon as a rounded tile in one of ten fixed colours, with the upper-cased first
 * letter of its name in bold white. It renders 16, 24 and 32 pixel versions into one QIcon so each
 * place picks a fitting size.
 */
#include "skjermikon.h"

#include "shell/tskjemarec.h"

#include <QPainter>
#include <QPixmap>

#include <array>

namespace {

const std::array<QColor, 10> Farger {QColor(0x2f, 0x6f, 0xb3), QColor(0x3a, 0x8f, 0x4a), QColor(0xc0, 0x6a, 0x1b),
                                     QColor(0x8e, 0x44, 0xad), QColor(0xb0, 0x3a, 0x2e), QColor(0x16, 0x8f, 0x8f),
                                     QColor(0x7f, 0x6a, 0x00), QColor(0x5d, 0x6d, 0x7e), QColor(0xa3, 0x36, 0x7a),
                                     QColor(0x24, 0x4a, 0x8a)};

}

QColor Skjermikon::farge(const TSkjemaRec &post)
{
    // A positive IkonNr picks the colour directly, wrapping modulo ten: IkonNr 13 gives the fourth
    // colour.
    if (post.IkonNr > 0)
        return Farger[size_t(post.IkonNr) % Farger.size()];
    unsigned sum = 0;
    // Without IkonNr, the second and third characters of the code are hashed; a code shorter than
    // two characters hashes nothing and gets the first colour.
    for (const QChar c : post.Kode.mid(1, 2))
        sum = sum * 31 + c.unicode();
    return Farger[sum % Farger.size()];
}

QIcon Skjermikon::ikon(const TSkjemaRec *post)
{
    if (!post)
        return {};
    // A blank name falls back to the code for the initial.
    const QString navn = post->Navn.trimmed().isEmpty() ? post->Kode : post->Navn.trimmed();
    QIcon ikon;
    for (const int storrelse : {16, 24, 32}) {
        QPixmap bilde(storrelse, storrelse);
        bilde.fill(Qt::transparent);
        QPainter p(&bilde);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(farge(*post));
        // The half-pixel offset and one pixel less keep the antialiased edge inside the pixmap;
        // corners round by a fifth of the side, 6.4 px at 32.
        p.drawRoundedRect(QRectF(0.5, 0.5, storrelse - 1, storrelse - 1), storrelse / 5.0, storrelse / 5.0);
        QFont f = p.font();
        f.setBold(true);
        // The letter is two thirds of the tile: 10, 16 and 21 px.
        f.setPixelSize(storrelse * 2 / 3);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, storrelse, storrelse), Qt::AlignCenter, navn.left(1).toUpper());
        p.end();
        ikon.addPixmap(bilde);
    }
    return ikon;
}
