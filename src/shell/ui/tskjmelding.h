#pragma once

#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/nedtelling.h"

#include <QDialog>
#include <QPoint>

#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class Tikkekilde;

// The program's own message window: a title strip, the message on a light
// blue field and up to three buttons. Its result is the answer code of the
// pressed button; Escape gives the cautious answer of the button set. With a
// countdown the named button shows the seconds left and presses itself.
class TskjMelding : public QDialog
{
    Q_OBJECT

public:
    // The window takes ownership of the tick source; without one it ticks
    // once a second.
    explicit TskjMelding(const Melding &melding, Tikkekilde *tikkekilde = nullptr, QWidget *parent = nullptr);

    // Left, middle and right button (btnFirst, btnSecond, btnThird).
    QPushButton *knapp(int plass) const { return m_knapper[plass]; }
    const Knappesett &knappesett() const { return m_sett; }

    void done(int svar) override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void byggVindu(const Melding &melding);
    void brukKnappesett();
    void vedTikk();

    Knappesett m_sett;
    Nedtelling m_nedtelling;
    Tikkekilde *m_tikkekilde = nullptr;
    QLabel *m_tittel = nullptr;
    QPlainTextEdit *m_tekst = nullptr;
    std::array<QPushButton *, 3> m_knapper {};
    QPoint m_dragStart;
    bool m_drar = false;
};
