#pragma once

#include <QTextEdit>

// The journal's note editor over a document of the document core. A form
// (beskyttet) takes typing only inside its input fields: Tab moves to the
// next field, Enter inside a field does nothing, and a field with a size
// limit stops taking characters when full. Links open with the desktop's
// default program when clicked with Ctrl held.
class Notatredigering : public QTextEdit
{
    Q_OBJECT

public:
    explicit Notatredigering(QWidget *parent = nullptr);

    void settBeskyttet(bool beskyttet) { m_beskyttet = beskyttet; }
    bool beskyttet() const { return m_beskyttet; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *kilde) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Replaces the selection (or the range given) by `tekst` under the rules.
    bool skriv(int fra, int til, const QString &tekst);

    bool m_beskyttet = false;
};
