/*
 * A QTextEdit that sends typing, pasting and spelling replacements down one of two paths. In
 * unprotected text QTextEdit does the work, except Tab and Shift+Tab inside a table, which
 * tilAnnenCelle turns into moves between cells. In protected text every change (a key, a paste or
 * a chosen suggestion) becomes a call of skriv. skriv hands the range and the protection flag to
 * Feltredigering::skriv and puts the caret where that call reports. lagKontekstmeny builds the
 * context menu without showing it, and contextMenuEvent shows it and then deletes it.
 */
#include "dokumentredigering.h"

#include "documents/feltredigering.h"
#include "documents/stavekontroll.h"
#include "foundation/filapner.h"
#include "foundation/meldingstjeneste.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>

namespace {

// Pasted rich text as plain paragraphs whose characters keep only bold,
// italic and underline.
void settInnFiltrert(QTextCursor &markor, const QTextDocument &kilde)
{
    // One edit block makes the whole paste a single undo step, including the removal of the
    // selection.
    markor.beginEditBlock();
    markor.removeSelectedText();
    // A block break comes before each source paragraph but the first, so a one-paragraph paste
    // joins the current paragraph; three source paragraphs add two breaks, each with an empty
    // block format.
    bool forste = true;
    for (QTextBlock blokk = kilde.begin(); blokk.isValid(); blokk = blokk.next()) {
        if (!forste)
            markor.insertBlock(QTextBlockFormat());
        forste = false;
        for (auto it = blokk.begin(); !it.atEnd(); ++it) {
            const QTextFragment bit = it.fragment();
            if (!bit.isValid())
                continue;
            const QTextCharFormat f = bit.charFormat();
            QTextCharFormat ren;
            // Each fragment gets a fresh format, so family, size, colour, anchors and the rest are
            // dropped; any weight below Bold becomes Normal and Bold or heavier stays Bold.
            ren.setFontWeight(f.fontWeight() >= QFont::Bold ? QFont::Bold : QFont::Normal);
            ren.setFontItalic(f.fontItalic());
            ren.setFontUnderline(f.fontUnderline());
            markor.insertText(bit.text(), ren);
        }
    }
    markor.endEditBlock();
}

}

Dokumentredigering::Dokumentredigering(QWidget *parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("dwpTekst"));
    // The editor keeps Tab instead of moving focus, so keyPressEvent can use it for fields and
    // table cells.
    setTabChangesFocus(false);
}

void Dokumentredigering::settStavekontroll(Stavekontroll *kontroll)
{
    m_stavekontroll = kontroll;
}

QMenu *Dokumentredigering::lagKontekstmeny(const QPoint &punkt)
{
    // The standard menu always comes back. Spelling entries go above it only when a checker is
    // set, the text is writable and the position under the mouse holds a misspelling.
    QMenu *meny = createStandardContextMenu(punkt);
    if (!m_stavekontroll || isReadOnly())
        return meny;
    const std::optional<Feilstaving> feil = m_stavekontroll->feilVed(cursorForPosition(punkt).position());
    if (!feil)
        return meny;
    // Inserting before the first standard action puts every added entry above the standard ones,
    // in the order added; on an empty menu value(0) is nullptr and insertAction appends.
    QAction *forst = meny->actions().value(0);
    const auto leggTil = [&](const QString &tekst, auto handling) {
        // Each entry is parented to the menu, so it dies with the menu.
        auto *valg = new QAction(tekst, meny);
        connect(valg, &QAction::triggered, this, handling);
        meny->insertAction(forst, valg);
        return valg;
    };
    const QStringList forslag = m_stavekontroll->forslag(feil->ord);
    // At most eight suggestions are listed, each in bold.
    for (const QString &ord : forslag.mid(0, 8)) {
        // The lambda copies the misspelling found when the menu was built, so it replaces that
        // range. The change goes through skriv, so protected text applies its rules.
        QAction *valg = leggTil(ord, [this, f = *feil, ord] { skriv(f.posisjon, f.posisjon + f.lengde, ord); });
        QFont fet = valg->font();
        fet.setBold(true);
        valg->setFont(fet);
    }
    // With no suggestion a disabled placeholder entry stands in their place.
    if (forslag.isEmpty())
        leggTil(QStringLiteral("(ingen forslag)"), [] {})->setEnabled(false);
    meny->insertSeparator(forst);
    // These actions test m_stavekontroll again because the QPointer turns null if the checker is
    // destroyed while the menu is open.
    leggTil(QStringLiteral("Ignorer alle"), [this, ord = feil->ord] {
        if (m_stavekontroll)
            m_stavekontroll->ignorerAlle(ord);
    });
    leggTil(QStringLiteral("Legg til i ordliste"), [this, ord = feil->ord] {
        QString grunn;
        // A refused addition shows the reason the checker wrote into grunn.
        if (m_stavekontroll && !m_stavekontroll->leggTilIOrdliste(ord, &grunn))
            meldingstjeneste().visFeil(grunn);
    });
    meny->insertSeparator(forst);
    return meny;
}

void Dokumentredigering::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *meny = lagKontekstmeny(event->pos());
    // exec blocks until the menu closes; deleting the menu afterwards also deletes the actions
    // added to it.
    meny->exec(event->globalPos());
    delete meny;
}

bool Dokumentredigering::skriv(int fra, int til, const QString &tekst)
{
    // On refusal the caret and selection stay as they were; otherwise the caret goes to the
    // position Feltredigering::skriv wrote into etter.
    int etter = 0;
    if (!Feltredigering::skriv(*document(), fra, til, tekst, m_beskyttet, &etter))
        return false;
    QTextCursor c = textCursor();
    c.setPosition(etter);
    setTextCursor(c);
    return true;
}

void Dokumentredigering::keyPressEvent(QKeyEvent *event)
{
    // Unprotected or read-only text gets QTextEdit's handling, and only writable text tries the
    // table-cell move first.
    if (!m_beskyttet || isReadOnly()) {
        if (!isReadOnly() && tilAnnenCelle(event))
            return;
        QTextEdit::keyPressEvent(event);
        return;
    }
    // From here every change is a skriv call over fra..til, which are equal when nothing is
    // selected.
    QTextCursor c = textCursor();
    const int fra = c.selectionStart();
    const int til = c.selectionEnd();
    switch (event->key()) {
    case Qt::Key_Tab: {
        // With no further field (a negative result) the caret stays put, but Tab is still
        // consumed.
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
        // Backspace removes the selection, else the character before the caret (caret at 5 removes
        // 4..5); at position 0 it does nothing.
        if (fra != til)
            skriv(fra, til, {});
        else if (fra > 0)
            skriv(fra - 1, fra, {});
        return;
    case Qt::Key_Delete:
        // Delete removes the selection, else the character after the caret (caret at 5 removes
        // 5..6).
        if (fra != til)
            skriv(fra, til, {});
        else
            skriv(fra, fra + 1, {});
        return;
    default:
        break;
    }
    const QString tekst = event->text();
    // A printable character replaces the selection through skriv; control characters fall through.
    if (!tekst.isEmpty() && tekst.at(0).isPrint()) {
        skriv(fra, til, tekst);
        return;
    }
    // Cut, undo and redo are swallowed because they would change text outside skriv. Paste is not
    // listed: QTextEdit passes it to insertFromMimeData, which routes it through skriv.
    if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return;
    // Moving about and copying change nothing.
    QTextEdit::keyPressEvent(event);
}

bool Dokumentredigering::tilAnnenCelle(QKeyEvent *event)
{
    // Only Tab with no modifier moves forward; Shift+Tab arrives as Backtab.
    const bool frem = event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier;
    const bool tilbake = event->key() == Qt::Key_Backtab;
    QTextCursor c = textCursor();
    QTextTable *tabell = c.currentTable();
    if ((!frem && !tilbake) || !tabell)
        return false;
    const QTextTableCell celle = tabell->cellAt(c);
    int rad = celle.row();
    // Forward steps past the cell's column span, back steps one column left. In a 3-column table
    // Tab from (1,2) gives column 3, which wraps to (2,0); Shift+Tab from (1,0) gives -1, which
    // wraps to (0,2).
    int kolonne = frem ? celle.column() + celle.columnSpan() : celle.column() - 1;
    if (kolonne >= tabell->columns()) {
        kolonne = 0;
        rad += celle.rowSpan();
    } else if (kolonne < 0) {
        kolonne = tabell->columns() - 1;
        --rad;
    }
    // Shift+Tab in the first cell is consumed but moves nowhere.
    if (rad < 0)
        return true;
    // Tab in the last cell adds a row, as in other word processors.
    if (rad >= tabell->rows())
        tabell->appendRows(1);
    // The target cell's first paragraph is selected, so typing replaces it.
    QTextCursor ny = tabell->cellAt(rad, kolonne).firstCursorPosition();
    ny.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    setTextCursor(ny);
    return true;
}

void Dokumentredigering::settSide(const Sideoppsett &side)
{
    // Twips convert at 1440 to the inch using the screen's logical DPI, rounded to nearest; at 96
    // DPI, 12240 twips give int(12240*96/1440+0.5) = 816 px.
    const double dpi = logicalDpiX();
    const auto px = [dpi](int twips) { return int(twips * dpi / 1440.0 + 0.5); };
    setFixedWidth(px(side.bredde()));
    // The left and right margins pad the viewport in full, the top only by half, and the bottom
    // not at all.
    setViewportMargins(px(side.margVenstre), px(side.margTopp) / 2, px(side.margHoyre), 0);
    setFrameShape(QFrame::NoFrame);
    // A white Window and Base make the margin area and the text area the same white.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::Base, Qt::white);
    setPalette(p);
}

bool Dokumentredigering::tilForsteFelt()
{
    // The search starts from -1, before any caret position, not from the current caret.
    const int forste = Feltredigering::nesteFelt(*document(), -1);
    if (forste < 0)
        return false;
    QTextCursor c = textCursor();
    c.setPosition(forste);
    setTextCursor(c);
    return true;
}

bool Dokumentredigering::canInsertFromMimeData(const QMimeData *kilde) const
{
    // Text or HTML is accepted; data with neither is refused.
    return kilde->hasText() || kilde->hasHtml();
}

void Dokumentredigering::insertFromMimeData(const QMimeData *kilde)
{
    // Read-only text takes no paste at all.
    if (isReadOnly())
        return;
    // Unprotected text pastes the HTML if present, else the plain text, and settInnFiltrert keeps
    // only bold, italic and underline.
    if (!m_beskyttet) {
        QTextCursor c = textCursor();
        QTextDocument innhold;
        if (kilde->hasHtml())
            innhold.setHtml(kilde->html());
        else
            innhold.setPlainText(kilde->text());
        settInnFiltrert(c, innhold);
        setTextCursor(c);
        return;
    }
    // Protected text takes only the plain text, which replaces the selection under skriv's rules.
    const QTextCursor c = textCursor();
    skriv(c.selectionStart(), c.selectionEnd(), kilde->text());
}

void Dokumentredigering::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing with Ctrl over a link opens its target through ApneFil and skips QTextEdit's own
    // release handling; other releases behave as usual.
    const QString lenke = anchorAt(event->pos());
    if (!lenke.isEmpty() && (event->modifiers() & Qt::ControlModifier)) {
        ApneFil(lenke);
        return;
    }
    QTextEdit::mouseReleaseEvent(event);
}
