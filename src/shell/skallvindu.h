#pragma once

#include <QtGlobal>

class Skjerm;
struct Kommandotilstand;
struct TSkjemaRec;
class QString;

// The two panes of the main window.
enum class Rute {
    Velger, // the list pane
    Skjema, // the form pane
};

// What the navigator asks of the main window. The window implements it with
// its panes and commands; tests record the calls.
class Skallvindu
{
public:
    virtual ~Skallvindu() = default;

    // Once per screen, right after it was created: put it into its pane.
    virtual void plasser(Skjerm &skjerm, Rute rute) = 0;
    // Show the screen in its pane and hide `forrige` (another screen of that
    // pane, or nullptr).
    virtual void vis(Skjerm &skjerm, Rute rute, Skjerm *forrige) = 0;
    // Hide the screen of a pane without showing another ("Lukk skjema").
    virtual void lukk(Skjerm &skjerm, Rute rute)
    {
        Q_UNUSED(skjerm);
        Q_UNUSED(rute);
    }
    virtual void settVelgerSynlig(bool synlig) = 0;
    // A built-in report with its parameter list, for the report window.
    virtual void apneRapport(const TSkjemaRec &rapport, const QString &parametre) = 0;
    virtual void settKommandoer(const Kommandotilstand &kommandoer) = 0;
    // The busy cursor while a screen is being shown.
    virtual void settOpptatt(bool opptatt) = 0;
};
