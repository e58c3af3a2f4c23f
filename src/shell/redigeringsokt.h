#pragma once

#include <QString>

// The one pending edit of the program (the dataset a screen has put into
// edit). It is saved before another screen is shown, by the auto-save and
// at close; the data layer's edit tracking provides it.
class Redigeringsokt
{
public:
    virtual ~Redigeringsokt() = default;

    virtual bool harVentendeEndring() const = 0;
    // Saves the pending edit with its change record. On failure the edit is
    // kept and *feil holds the database's message.
    virtual bool lagre(QString *feil) = 0;
    // Throws the pending edit away (the rights to save it are gone).
    virtual void forkast() = 0;
};
