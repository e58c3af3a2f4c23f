#pragma once

#include <cstdint>

#include "foundation/decimal4.h"

#include <QDate>
#include <QString>

// An hour row the computation wants written: inserted when radId is 0, else
// the stored row radId is overwritten. A written row always gets Status 1;
// the hand-entered columns (flexitime, ordinary and overtime hours) are not
// part of it and stay as they are.
struct BeregnetTimerad
{
    // Why the row is written.
    enum class Grunn : std::uint8_t {
        Ny,        // no row was stored for the day
        Utdatert,  // the stored row was marked stale (Status 0)
        Endret,    // a computed row (Status 1 or NULL) whose values changed
        Manuell,   // a row edited by hand, overwritten in the mode "all"
    };

    // Laid out without holes: a year of many participants is many rows.
    int deltakerId = 0; // AnsattId
    int radId = 0;      // the stored row's Id; 0 = a new row
    QDate dato;         // Dato
    Decimal4 planlagt;  // TimerPlanlagt
    Decimal4 arbeid;    // TimerArbeid
    Decimal4 gyldig;    // TimerGyldig
    Decimal4 ugyldig;   // TimerUgyldig
    QString merknad;    // StatusMerknad: empty, or CR LF and the notice's description, cut to the column's width
    int dagerFerie = 0; // DagerFerie
    Grunn grunn = Grunn::Ny;
};
