#pragma once

#include <QString>

// One step of the navigation history.
struct THistorikkRec
{
    // Form code, with ":" and the form's record filter when it had one.
    QString Kode;
    // Title shown in the history menus.
    QString Tekst;
    // The control that had focus.
    QString Fokus;
    int Ikon = 0;
    // A return point for Escape: a jump to a related record was made from
    // here, or this entry was reached by one.
    bool Retur = false;

    bool tom() const { return Kode.isEmpty(); }
};
