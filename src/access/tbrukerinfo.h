#pragma once

#include "foundation/decimal4.h"

#include <QString>

// The record of the logged-in user, with the few company values the screens
// need. One record for the running program; Id is 0 until a login succeeds.
struct TBrukerInfo
{
    int Id = 0;
    QString Navn;
    int KontaktId = 0;
    int AvdelingId = 0;
    int MaskinId = 0;
    QString FulltNavn;
    QString BedriftNavn;
    QString BedriftAdresse;
    QString BedriftSted;
    int GruppeMeny = 0;
    int GruppeSkjerm = 0;
    int Tilgang = 0;
    bool Oppdater = false;
    int IntervallOppdater = 0;
    bool BekreftLagring = false;
    QString AktivtAr;
    QString AktivtSkolear;
    QString IniFilNavn;
    int StandardBilagPeriode = 0;
    QString EpostUser;
    QString EpostHost;
    QString EpostAdresse;
    // Secret: never logged or shown.
    QString EpostPassord;
    int AktivtStilsettId = 0;
    bool LagreEditor = false;
    int LagreEditorMinutt = 0;
    bool FletteKlammer = false;
    bool FletteFarge = false;
    bool SlettSoppel = false;
    int SlettSoppelDager = 0;
    QString Skrift;
    Decimal4 SkriftStorrelse;

    bool erInnlogget() const { return Id != 0; }
};

// The logged-in user of the running program.
TBrukerInfo &brukerInfo();
