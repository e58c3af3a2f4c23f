#pragma once

#include "shell/oppslagtjeneste.h"

#include <QString>

// What the lookup dialog shows in a mode: the search field's caption and
// empty text, the extra column and the text of an empty list.
struct Oppslagsside
{
    // "kontakt": the title becomes "Velg kontakt".
    QString tittel;
    QString sokeEtikett;
    QString sokeHint;
    // A column beside the name ("Fodselsdato" titled "Født"); empty for none.
    QString ekstraKolonne;
    QString ekstraTittel;
    QString tomListe;
    // The mode has a search field (all but text templates).
    bool harSok = true;
    // Several rows may be picked when the caller asks for it.
    bool kanVelgeFlere = false;

    static Oppslagsside For(OppslagModus modus);
};
