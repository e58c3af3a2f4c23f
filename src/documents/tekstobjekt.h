#pragma once

#include <QDateTime>
#include <QString>
#include <QTextCharFormat>

class QTextCursor;

// The live text objects of a document ("Sett inn et tekstobjekt"): stored
// as an object character whose format names the kind, and resolved only
// when drawn, so a page number shows the page it is drawn on.
namespace Tekstobjekt {

enum class Art { Sidenummer = 1, Sideantall, Dato, Klokkeslett, NesteSidenummer, ForrigeSidenummer };

// The object type the document layout draws them with.
inline constexpr int Objekttype = QTextFormat::UserObject + 1;
// The format property that holds the kind.
inline constexpr int ArtEgenskap = QTextFormat::UserProperty + 101;

// The captions of the menu, in the order of the kinds.
QString navn(Art art);
QList<Art> alle();

QTextCharFormat format(Art art, const QTextCharFormat &rundt = {});
void settInn(QTextCursor &markor, Art art);
// The kind of an object format; nullopt for anything else.
std::optional<Art> art(const QTextFormat &format);

// The text on page `side` (from 1) of `antall`. The next page's number on
// the last page and the previous one's on the first are empty.
QString tekst(Art art, int side, int antall, const QDateTime &naa);
}
