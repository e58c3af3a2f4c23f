#pragma once

#include <QColor>
#include <QTextCharFormat>

class QTextDocument;

// How merge fields are shown: between blue brackets "[" "]" and on a light
// yellow background. Both are an overlay on the document that storage leaves
// out: the brackets are characters marked as brackets, the background keeps
// the field's own background beside it.
namespace Feltvisning {
inline constexpr int KlammeEgenskap = QTextFormat::UserProperty + 20;
inline constexpr int FargeEgenskap = QTextFormat::UserProperty + 21;
inline constexpr int EgenBakgrunnEgenskap = QTextFormat::UserProperty + 22;
inline const QColor Klammefarge = QColor(0, 0, 255);
inline const QColor Feltfarge = QColor(255, 255, 160);

// Shows brackets and background as asked, removing what was shown before.
// In the journal pages these follow the user's FletteKlammer and FletteFarge;
// in the editors both follow the protection.
void vis(QTextDocument &dokument, bool klammer, bool farge);
// Removes brackets and background.
void fjern(QTextDocument &dokument);
bool erKlamme(const QTextCharFormat &format);
// The format as stored: without the shown background.
QTextCharFormat utenVisning(QTextCharFormat format);
}
