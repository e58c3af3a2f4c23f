#pragma once

#include "thistorikkrec.h"

#include <QList>

#include <array>

// The screens the user has been on: a ring of 50 entries numbered 1 to 50
// (the step back from 1 is 50, forward from 50 is 1). pos() is the entry of
// the screen now shown, siste() the newest; both are 0 before anything is
// recorded. Recording after stepping back makes the new entry the newest, so
// the entries that were ahead are no longer reachable forward.
class Navigasjonshistorikk
{
public:
    static constexpr int Storrelse = 50;
    // The history drop-downs show at most this many entries.
    static constexpr int MaksIListe = 20;

    int pos() const { return m_pos; }
    int siste() const { return m_siste; }
    // Entry 1 to 50; an empty entry outside that range.
    const THistorikkRec &rad(int posisjon) const;

    static int forrige(int posisjon) { return posisjon <= 1 ? Storrelse : posisjon - 1; }
    static int neste(int posisjon) { return posisjon >= Storrelse ? 1 : posisjon + 1; }

    // Records a step after pos(); nothing when its Kode equals the entry at
    // pos() (the same screen with the same filter). True when recorded.
    bool leggTil(const THistorikkRec &rad);

    // Back: the entry before pos() is recorded and the ring has not been
    // walked all the way round. Forward: an entry after pos() up to siste().
    bool kanGaTilbake() const;
    bool kanGaFrem() const;

    // The positions the drop-downs offer: back, newest first, stopping at an
    // empty entry, at siste() or after 20; forward up to and including siste().
    QList<int> tilbakeListe() const;
    QList<int> fremListe() const;

    // Marks a recorded entry as a return point for Escape.
    void markerRetur(int posisjon);

    // Makes a position current after its screen has been shown.
    void settPos(int posisjon);

private:
    std::array<THistorikkRec, Storrelse> m_rader;
    int m_pos = 0;
    int m_siste = 0;
};
