#pragma once

#include <QString>

class QTextDocument;

// The editing rules of merge fields, for the editors to ask before an edit:
// protected, only the text of a field may change (never the text around it);
// a field with a size limit n > 0 takes no line break and no more than n
// characters. Unprotected, everything may change and no limit applies.
namespace Feltredigering {
// May the text [fra, til) be replaced (til == fra: text inserted at fra;
// a deletion is a replacement by nothing)?
bool kanEndre(const QTextDocument &dokument, int fra, int til, bool beskyttet);
// May `tekst` be typed with the selection [fra, til) (a caret when equal)?
// A line break is QChar::ParagraphSeparator, '\n' or QChar::LineSeparator.
bool tastTillatt(const QTextDocument &dokument, int fra, int til, const QString &tekst, bool beskyttet);
// Replaces [fra, til) by `tekst` when the rules allow it; text typed into a
// field takes the field's format, and a field emptied keeps its placeholder.
// Returns whether the edit happened; *etter is then where the caret
// belongs: right after the typed text (an empty field's placeholder goes
// when text is typed, so it is not simply fra plus the text's length).
bool skriv(QTextDocument &dokument, int fra, int til, const QString &tekst, bool beskyttet, int *etter = nullptr);
// Where TAB goes from `posisjon` in protected mode: the start of the next
// field's text, round to the first; -1 when there is no field.
int nesteFelt(const QTextDocument &dokument, int posisjon);
}
