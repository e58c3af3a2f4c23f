/*
 * Counts words across all paragraphs of a document by scanning each fragment's characters.
 * Fragments that Feltvisning marks as brackets are skipped.
 */
#include "ordtelling.h"

#include "feltvisning.h"

#include <QTextBlock>
#include <QTextDocument>

namespace Ordtelling {

int antall(const QTextDocument &dokument)
{
    int ord = 0;
    bool iOrd = false;
    for (QTextBlock b = dokument.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment bit = it.fragment();
            if (Feltvisning::erKlamme(bit.charFormat()))
                continue;
            const QString tekst = bit.text();
            for (qsizetype i = 0; i < tekst.size(); ++i) {
                const QChar c = tekst.at(i);
                if (c.isLetterOrNumber()) {
                    if (!iOrd)
                        ++ord;
                    iOrd = true;
                } else if (iOrd && (c == QLatin1Char('\'') || c == QLatin1Char('-') || c == QChar(0x2019))
                           && i + 1 < tekst.size() && tekst.at(i + 1).isLetterOrNumber()) {
                    // Still the same word.
                } else if (c != QChar(0x200B)) {
                    // A zero-width space neither ends nor starts a word. For example, "co-op's"
                    // counts as 1.
                    iOrd = false;
                }
            }
        }
        // Within a paragraph iOrd spans fragments, so a word split by formatting counts once. The
        // reset here stops a word at a paragraph's end from joining the next paragraph.
        iOrd = false;
    }
    return ord;
}

}
