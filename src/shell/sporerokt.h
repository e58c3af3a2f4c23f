#pragma once

#include "redigeringsokt.h"

class RedigeringsSporer;

// The program's pending edit as the shell sees it: the dataset the edit
// tracking holds. Saving writes it with its change record; a failure keeps
// the edit and hands back the database's message (the caller shows it).
class SporerOkt : public Redigeringsokt
{
public:
    explicit SporerOkt(RedigeringsSporer &sporer) : m_sporer(sporer) {}

    bool harVentendeEndring() const override;
    bool lagre(QString *feil) override;
    void forkast() override;

private:
    RedigeringsSporer &m_sporer;
};
