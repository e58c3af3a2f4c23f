#pragma once

#include <QImage>
#include <QSizeF>
#include <QTextFormat>

#include <optional>

class QTextCursor;
class QTextDocument;
class QTextImageFormat;

// Pictures in a document: kept inside it as a resource under a name made
// from their content (stored with the document as PNG), never linked to a
// file. A picture sits in the line as a character, or floats at the left or
// right edge of its paragraph with the text around it.
namespace Bilde {

enum class Plassering { SomTekst, AvsnittVenstre, AvsnittHoyre };

// The format property that carries a floating picture's place through storage.
inline constexpr int PlasseringEgenskap = QTextFormat::UserProperty + 110;

// Inserts the picture at the cursor at its own size, shrunk to `maksBredde`
// (pixels, 0: no limit). False for an empty picture.
bool settInn(QTextCursor &markor, const QImage &bilde, double maksBredde = 0);
// The position of the picture at the cursor: the one selected, or the one
// just after or before the caret; nullopt when there is none.
std::optional<int> ved(const QTextCursor &markor);

Plassering plassering(const QTextDocument &dokument, const QTextFormat &format);
bool settPlassering(QTextDocument &dokument, int posisjon, Plassering plassering);
QSizeF storrelse(const QTextDocument &dokument, int posisjon);
bool settStorrelse(QTextDocument &dokument, int posisjon, const QSizeF &storrelse);

// For storage: the format with the place as a property (nothing added for
// a picture in the line), and the place such a format asks for.
QTextImageFormat medPlassering(const QTextDocument &dokument, const QTextImageFormat &format);
Plassering lagretPlassering(const QTextFormat &format);
// Inserts `format` at the cursor in the place it asks for.
void settInnFormat(QTextCursor &markor, const QTextImageFormat &format, Plassering plassering);
}
