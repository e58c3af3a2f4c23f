/*
 * Plain-text search with wrap-around, and replace-all, over a QTextDocument. Both ignore case
 * unless skillStore is set, and both do nothing for an empty search text.
 */
#include "sok.h"

#include <QTextDocument>

namespace Sok {

QTextCursor finn(const QTextDocument &dokument, const QTextCursor &fra, const QString &tekst, bool skillStore)
{
    if (tekst.isEmpty())
        return {};
    const QTextDocument::FindFlags valg = skillStore ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    QTextCursor treff = dokument.find(tekst, fra, valg);
    if (treff.isNull())
        treff = dokument.find(tekst, 0, valg);
    return treff;
}

int erstattAlle(QTextDocument &dokument, const QString &tekst, const QString &med, bool skillStore)
{
    if (tekst.isEmpty())
        return 0;
    const QTextDocument::FindFlags valg = skillStore ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    QTextCursor samlet(&dokument);
    // The edit block groups every replacement into one undo step.
    samlet.beginEditBlock();
    int antall = 0;
    QTextCursor treff = dokument.find(tekst, 0, valg);
    while (!treff.isNull()) {
        treff.insertText(med);
        ++antall;
        // After insertText the cursor stands at the end of the new text with no selection. The
        // search therefore goes on after it and never finds the search text inside a replacement.
        treff = dokument.find(tekst, treff, valg);
    }
    samlet.endEditBlock();
    return antall;
}

}
