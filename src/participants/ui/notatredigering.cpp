/*
 * Edits the journal note. When m_beskyttet is set and the editor is writable, every change goes
 * through Feltredigering::skriv, so the document's field rules decide what may be typed, deleted
 * or pasted. Key presses, pastes and Ctrl+click on a link are caught. Input that is not turned
 * into a guarded write either passes to QTextEdit (moving about, copying) or is dropped.
 */
#include "notatredigering.h"

#include "documents/feltredigering.h"
#include "foundation/filapner.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

Notatredigering::Notatredigering(QWidget *parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("edtNotat"));
    // Tab must reach keyPressEvent, where a form uses it to jump to the next field.
    setTabChangesFocus(false);
}

// Returns false when Feltredigering refuses, and the cursor is then left alone. On success the
// cursor lands after the new text: replacing 3..5 by "ab" puts it at 5.
bool Notatredigering::skriv(int fra, int til, const QString &tekst)
{
    if (!Feltredigering::skriv(*document(), fra, til, tekst, m_beskyttet))
        return false;
    QTextCursor c = textCursor();
    c.setPosition(fra + int(tekst.size()));
    setTextCursor(c);
    return true;
}

void Notatredigering::keyPressEvent(QKeyEvent *event)
{
    // Outside a form, or when read-only, the editor behaves as a plain QTextEdit.
    if (!m_beskyttet || isReadOnly()) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    QTextCursor c = textCursor();
    const int fra = c.selectionStart();
    const int til = c.selectionEnd();
    switch (event->key()) {
    case Qt::Key_Tab: {
        // A negative result means there is no next field, so the cursor stays where it is.
        const int neste = Feltredigering::nesteFelt(*document(), c.position());
        if (neste >= 0) {
            c.setPosition(neste);
            setTextCursor(c);
        }
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A line break is never typed into a form's field.
        return;
    case Qt::Key_Backspace:
        if (fra != til)
            skriv(fra, til, {});
        else if (fra > 0)
            skriv(fra - 1, fra, {});
        return;
    case Qt::Key_Delete:
        if (fra != til)
            skriv(fra, til, {});
        else
            skriv(fra, fra + 1, {});
        return;
    default:
        break;
    }
    const QString tekst = event->text();
    // Printable characters replace the selection under the field rules; control characters go on
    // to the checks below.
    if (!tekst.isEmpty() && tekst.at(0).isPrint()) {
        skriv(fra, til, tekst);
        return;
    }
    // Cut, undo and redo would change the document outside the field rules, so in a form they are
    // swallowed.
    if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return;
    // Moving about and copying change nothing.
    QTextEdit::keyPressEvent(event);
}

void Notatredigering::insertFromMimeData(const QMimeData *kilde)
{
    if (!m_beskyttet) {
        QTextEdit::insertFromMimeData(kilde);
        return;
    }
    const QTextCursor c = textCursor();
    // Pasted content enters as plain text through the same rules; its formatting is dropped.
    skriv(c.selectionStart(), c.selectionEnd(), kilde->text());
}

void Notatredigering::mouseReleaseEvent(QMouseEvent *event)
{
    const QString lenke = anchorAt(event->pos());
    // Only a release with Ctrl held over a link opens it; a plain click places the cursor as
    // usual.
    if (!lenke.isEmpty() && (event->modifiers() & Qt::ControlModifier)) {
        ApneFil(lenke);
        return;
    }
    QTextEdit::mouseReleaseEvent(event);
}
