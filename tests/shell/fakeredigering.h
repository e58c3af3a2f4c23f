/*
 * Stands in for Redigeringsokt: lagre counts each call and, when feil is set, puts it in *f and
 * fails with ventende still set, while forkast counts and clears ventende.
 */
#pragma once

#include "shell/redigeringsokt.h"

#include <QString>

// A pending edit whose save gives the answer the test sets.
class FakeRedigering : public Redigeringsokt
{
public:
    bool ventende = false;
    QString feil;
    int lagringer = 0;
    int forkastinger = 0;
    bool harVentendeEndring() const override { return ventende; }
    bool lagre(QString *f) override
    {
        ++lagringer;
        if (!feil.isEmpty()) {
            *f = feil;
            return false;
        }
        ventende = false;
        return true;
    }
    void forkast() override
    {
        ++forkastinger;
        ventende = false;
    }
};
