#pragma once

#include "meldingstjeneste.h"

// Messages where no window can be shown (command line, before the desktop
// program has installed its window): the text goes to the log and to the
// standard error stream, and a question is answered as nobody pressed a
// button: by the named button when it would have counted down, else by the
// cautious answer of the set.
class UtenVinduMeldinger : public MeldingsTjeneste
{
public:
    int visMelding(const Melding &melding) override;
    void visFeil(const QString &tekst) override;
};
