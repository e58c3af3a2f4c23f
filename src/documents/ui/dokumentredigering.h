#pragma once

#include "documents/sideoppsett.h"

#include <QPointer>
#include <QTextEdit>

class QMenu;
class Stavekontroll;

// The editor of a document of the document core, used by the journal and
// the document editor. A protected document (a form) takes typing only
// inside its merge fields: Tab moves to the next field, Enter inside a field
// does nothing, and a field with a size limit stops taking characters when
// full. In a table of an unprotected text Tab moves to the next cell. Pasted
// text keeps bold, italic and underline and loses every other format. Links
// open with the desktop's default program when clicked with Ctrl held.
class Dokumentredigering : public QTextEdit
{
    Q_OBJECT

public:
    explicit Dokumentredigering(QWidget *parent = nullptr);

    void settBeskyttet(bool beskyttet) { m_beskyttet = beskyttet; }
    bool beskyttet() const { return m_beskyttet; }
    // Puts the caret at the start of the first merge field (nothing when
    // there is none).
    bool tilForsteFelt();
    // Shows the text as on the page: as wide as the sheet, with its margins
    // left and right, white on the grey of the page view around it.
    void settSide(const Sideoppsett &side);

    // The spelling check of the document shown, or nullptr. A misspelt word
    // under the mouse gets its suggestions, "Ignorer alle" and "Legg til i
    // ordliste" at the top of the context menu; a suggestion replaces the
    // word under the same rules as typing.
    void settStavekontroll(Stavekontroll *kontroll);
    // The context menu for a point of the viewport (the caller owns it).
    QMenu *lagKontekstmeny(const QPoint &punkt);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *kilde) const override;
    void insertFromMimeData(const QMimeData *kilde) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Replaces the selection (or the range given) by `tekst` under the rules.
    bool skriv(int fra, int til, const QString &tekst);
    // Tab and Shift+Tab in a table of an unprotected text move to the next
    // or previous cell (Tab in the last one adds a row); false elsewhere.
    bool tilAnnenCelle(QKeyEvent *event);

    bool m_beskyttet = false;
    QPointer<Stavekontroll> m_stavekontroll;
};
