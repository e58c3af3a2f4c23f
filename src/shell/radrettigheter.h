#pragma once

#include "access/aktivtilgang.h"

// What a form lets its user do with the rows it lists beside its record (a
// participant's agreements, responsible staff, background and diagnosis
// lines and assisting companies; a contact's relations and groups), by the
// rights of the screen: change them, add rows, remove rows. Adding and
// removing change the record too, so each needs the write right besides
// its own (Ny, Slett).
struct Radrettigheter
{
    bool endre = false;
    bool leggTil = false;
    bool slette = false;

    static Radrettigheter fra(const AktivTilgang &tilgang)
    {
        return {tilgang.Rediger, tilgang.Rediger && tilgang.Ny, tilgang.Rediger && tilgang.Slett};
    }
    static Radrettigheter alle() { return {true, true, true}; }

    bool operator==(const Radrettigheter &) const = default;
};
