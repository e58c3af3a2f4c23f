#pragma once

#include <QString>

// The countdown of a message window's named button: its caption shows the
// seconds left ("Ok (9)") and the button presses itself at zero.
class Nedtelling
{
public:
    Nedtelling(int sekunder, const QString &tekst);

    // 0 or fewer seconds means no countdown.
    bool aktiv() const { return m_sekunder > 0; }
    int gjenstaar() const { return m_sekunder - m_tikk; }
    bool ferdig() const { return aktiv() && m_tikk >= m_sekunder; }

    // One second has passed; true when the button is to be pressed now.
    bool tikk();

    // The caption with the seconds left, shown from the start so the user
    // sees that the window will answer by itself.
    QString knappetekst() const;

private:
    int m_sekunder;
    int m_tikk = 0;
    QString m_tekst;
};
