#pragma once

#include <QString>

#include <array>

// Answer codes of the program's message window.
enum MeldingSvar : int {
    SvarOk = 1,
    SvarAvbryt = 2,
    SvarAbort = 3,
    SvarProvIgjen = 4,
    SvarIgnorer = 5,
    SvarJa = 6,
    SvarNei = 7,
    // "Alle": yes for this question and every like question after it.
    SvarAlle = 8,
};

// One of the message window's three buttons; hidden when it has no answer.
struct MeldingsKnapp
{
    QString tekst;
    int svar = 0;
    bool synlig() const { return svar != 0; }
};

// The buttons of a button set (0 to 7) with the button picked by the
// default-button name ("IDOk", "IDCancel", "IDYes", "IDNo", "IDRetry",
// "IDIgnore"; other names pick the set's own default).
struct Knappesett
{
    enum Plass { Venstre = 0, Midtre = 1, Hoyre = 2 };

    std::array<MeldingsKnapp, 3> knapper;
    // The named button: it counts down and Enter presses it.
    int navngitt = Hoyre;
    // The answer when the window is closed without a button (Escape): the
    // cautious choice of the set, never 0.
    int tryggSvar = SvarOk;

    // An unknown set number gives set 0, so the window always has a button.
    static Knappesett lag(int sett, const QString &standardKnapp);

    const MeldingsKnapp &navngittKnapp() const { return knapper[navngitt]; }
    bool harSvar(int svar) const;
};
