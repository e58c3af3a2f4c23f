/*
 * Shows merge fields by marking the document itself. vis first calls fjern to undo any earlier
 * marking, then brackets each field with '[' and ']' runs and/or colours its characters, keeping
 * each character's own background in a property. fjern reverses both, and Dokumentformat's writer
 * skips the same marks, so shown fields stay out of the stored bytes. Both restore the document's
 * modified flag.
 */
#include "feltvisning.h"

#include "flettefelt.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace Feltvisning {

bool erKlamme(const QTextCharFormat &format) { return format.boolProperty(KlammeEgenskap); }

QTextCharFormat utenVisning(QTextCharFormat format)
{
    // Only a coloured run changes. Its own background comes back from EgenBakgrunnEgenskap, or it
    // gets no background when it had none.
    if (!format.boolProperty(FargeEgenskap))
        return format;
    if (format.hasProperty(EgenBakgrunnEgenskap))
        format.setBackground(format.property(EgenBakgrunnEgenskap).value<QBrush>());
    else
        format.clearBackground();
    format.clearProperty(FargeEgenskap);
    format.clearProperty(EgenBakgrunnEgenskap);
    return format;
}

void fjern(QTextDocument &dokument)
{
    QTextCursor markor(&dokument);
    markor.beginEditBlock();
    const bool varEndret = dokument.isModified();
    // From the end, so positions found stay valid while removing.
    QList<QPair<int, int>> klammer;
    // Colour is taken off first. It keeps the text's length, so the bracket positions stay valid
    // for the removal that follows.
    QList<QPair<int, int>> farget;
    for (QTextBlock blokk = dokument.begin(); blokk.isValid(); blokk = blokk.next())
        for (auto it = blokk.begin(); !it.atEnd(); ++it) {
            const QTextFragment bit = it.fragment();
            if (erKlamme(bit.charFormat()))
                klammer.append({bit.position(), bit.length()});
            else if (bit.charFormat().boolProperty(FargeEgenskap))
                farget.append({bit.position(), bit.length()});
        }
    for (const auto &[pos, lengde] : farget) {
        markor.setPosition(pos);
        markor.setPosition(pos + lengde, QTextCursor::KeepAnchor);
        markor.setCharFormat(utenVisning(markor.charFormat()));
    }
    for (auto it = klammer.crbegin(); it != klammer.crend(); ++it) {
        markor.setPosition(it->first);
        markor.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
        markor.removeSelectedText();
    }
    markor.endEditBlock();
    dokument.setModified(varEndret);
}

void vis(QTextDocument &dokument, bool klammer, bool farge)
{
    fjern(dokument);
    if (!klammer && !farge)
        return;
    const bool varEndret = dokument.isModified();
    QTextCursor markor(&dokument);
    markor.beginEditBlock();
    const QList<Feltforekomst> felter = Flettefelter::finn(dokument);
    // Fields go from last to first, so inserting brackets never shifts a field still to come.
    for (auto it = felter.crbegin(); it != felter.crend(); ++it) {
        markor.setPosition(it->start);
        markor.setPosition(it->start + 1, QTextCursor::KeepAnchor);
        // The field's first character gives the brackets their font.
        const QTextCharFormat grunn = markor.charFormat();
        if (farge) {
            // Each run of the field keeps its own background beside the shown one.
            for (int pos = it->start; pos < it->slutt; ++pos) {
                QTextCursor tegn(&dokument);
                tegn.setPosition(pos);
                tegn.setPosition(pos + 1, QTextCursor::KeepAnchor);
                QTextCharFormat f = tegn.charFormat();
                // Only a background that was set is saved, so fjern clears the rest instead of
                // inventing one.
                if (f.hasProperty(QTextFormat::BackgroundBrush))
                    f.setProperty(EgenBakgrunnEgenskap, f.background());
                f.setProperty(FargeEgenskap, true);
                f.setBackground(Feltfarge);
                tegn.setCharFormat(f);
            }
        }
        if (klammer) {
            QTextCharFormat k;
            k.setFont(grunn.font());
            k.setForeground(Klammefarge);
            k.setProperty(KlammeEgenskap, true);
            // ']' goes in before '[', so inserting at the start does not move the field's end.
            markor.setPosition(it->slutt);
            markor.insertText(QStringLiteral("]"), k);
            markor.setPosition(it->start);
            markor.insertText(QStringLiteral("["), k);
        }
    }
    markor.endEditBlock();
    dokument.setModified(varEndret);
}

}
