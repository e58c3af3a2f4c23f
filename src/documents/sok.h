#pragma once

#include <QString>
#include <QTextCursor>

class QTextDocument;

// "Søk" and "Erstatt" in a document: plain text, with or without telling
// capitals from small letters.
namespace Sok {

// The next hit after the cursor; from the start again when there is none
// below. A null cursor when the text is nowhere.
QTextCursor finn(const QTextDocument &dokument, const QTextCursor &fra, const QString &tekst, bool skillStore);
// Replaces every hit, one undo step in all; returns how many.
int erstattAlle(QTextDocument &dokument, const QString &tekst, const QString &med, bool skillStore);
}
