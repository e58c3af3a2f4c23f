#pragma once

#include "shell/skallvindu.h"

// A main window without panes for screens tested on their own: the
// navigator of the test session may ask it to place and show screens, and
// nothing is drawn.
class StilleSkallvindu : public Skallvindu
{
public:
    void plasser(Skjerm &, Rute) override {}
    void vis(Skjerm &, Rute, Skjerm *) override {}
    void settVelgerSynlig(bool) override {}
    void apneRapport(const TSkjemaRec &, const QString &) override {}
    void settKommandoer(const Kommandotilstand &) override {}
    void settOpptatt(bool) override {}
};
