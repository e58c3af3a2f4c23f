#pragma once

#include "foundation/decimal4.h"

#include <QDate>
#include <QString>

// One participant's line of the time registration overview ("Timeføring")
// for one day: the day's hour row (d_DeltakerTimer), or zeros with Status 0
// when none is stored yet.
struct Timeforingrad
{
    int ansattId = 0;    // AnsattId: the participant's d_Deltaker.Id
    QString navn;        // "Etternavn, Fornavn" of the participant's person
    QDate dato;          // Dato: the day shown
    bool lagret = false; // a row is stored for the day
    int status = 0;      // Status: 0 stale or none, 1 computed, 2 edited by hand
    QString merknad;     // StatusMerknad ("Kommentar")
    Decimal4 planlagt;   // TimerPlanlagt
    Decimal4 arbeid;     // TimerArbeid
    Decimal4 gyldig;     // TimerGyldig
    Decimal4 ugyldig;    // TimerUgyldig
    Decimal4 fleksiUt;   // TimerFleksiUt: flexitime taken as absence
    int ferie = 0;       // DagerFerie: 1 on a holiday
    Decimal4 fleksiInn;  // TimerFleksiInn: absence covered by flexitime
    Decimal4 ord;        // TimeOrd: covered by ordinary hours
    Decimal4 tim50;      // Timer50: covered by overtime at 50 %
    Decimal4 tim100;     // Timer100: covered by overtime at 100 %
};
