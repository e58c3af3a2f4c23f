/*
 * Treats a link as one fragment with an anchor format. lenkeomrade finds that fragment around the
 * caret; ved reads it, and sett rewrites it, or the selection when the caret is in no link.
 */
#include "lenke.h"

#include <QTextBlock>
#include <QTextCursor>

namespace Lenke {

namespace {

// The run of the link around the caret: its fragment in the block.
bool lenkeomrade(const QTextCursor &markor, int &fra, int &til)
{
    const QTextBlock blokk = markor.block();
    // With a selection its start decides which link is meant.
    const int p = markor.hasSelection() ? markor.selectionStart() : markor.position();
    for (auto it = blokk.begin(); !it.atEnd(); ++it) {
        const QTextFragment bit = it.fragment();
        if (!bit.charFormat().isAnchor())
            continue;
        // The end is inclusive, so a caret right after a link still finds it; where a link's
        // format changes partway, only the fragment at the caret counts.
        if (p >= bit.position() && p <= bit.position() + bit.length()) {
            fra = bit.position();
            til = bit.position() + bit.length();
            return true;
        }
    }
    return false;
}

}

Innhold ved(const QTextCursor &markor)
{
    int fra = 0, til = 0;
    if (lenkeomrade(markor, fra, til)) {
        QTextCursor c(markor);
        c.setPosition(fra);
        c.setPosition(til, QTextCursor::KeepAnchor);
        // A selection's format is that of its last character, which carries the link's address.
        return {c.selectedText(), c.charFormat().anchorHref()};
    }
    // No link: the selected text, empty without a selection, and no address.
    return {markor.selectedText(), {}};
}

void sett(QTextCursor &markor, const Innhold &lenke)
{
    int fra = 0, til = 0;
    QTextCursor c(markor);
    // Within a link the whole run is replaced; otherwise `c` keeps markor's selection, or none.
    if (lenkeomrade(markor, fra, til)) {
        c.setPosition(fra);
        c.setPosition(til, QTextCursor::KeepAnchor);
    }
    // The new text takes the selected text's format, or the cursor's when nothing is selected.
    QTextCharFormat f = c.hasSelection() ? c.charFormat() : markor.charFormat();
    // An address of blanks only clears the link like an empty one.
    if (lenke.adresse.trimmed().isEmpty()) {
        f.setAnchor(false);
        f.clearProperty(QTextFormat::AnchorHref);
        f.setFontUnderline(false);
        f.clearForeground();
    } else {
        f.setAnchor(true);
        f.setAnchorHref(lenke.adresse.trimmed());
        f.setFontUnderline(true);
        f.setForeground(QColor(0, 0, 238));
    }
    // Without a text the trimmed address itself is shown.
    const QString tekst = lenke.tekst.isEmpty() ? lenke.adresse.trimmed() : lenke.tekst;
    // One edit block, so a single undo restores the old text.
    c.beginEditBlock();
    c.insertText(tekst, f);
    c.endEditBlock();
    // What is typed next is plain text again.
    QTextCharFormat etter = f;
    etter.setAnchor(false);
    etter.clearProperty(QTextFormat::AnchorHref);
    etter.setFontUnderline(false);
    etter.clearForeground();
    c.setCharFormat(etter);
    // The caller's cursor ends up after the inserted text, with the plain format.
    markor = c;
}

QString mal(const Innhold &lenke)
{
    return lenke.adresse.isEmpty() ? lenke.tekst : lenke.adresse;
}

}
