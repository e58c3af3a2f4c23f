#pragma once

#include "foundation/decimal4.h"

#include <QDate>

#include <cstdint>
#include <type_traits>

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

    // Small and plain (copied as bytes, nothing to free): a year of many
    // participants is many rows.
    int deltakerId = 0;          // AnsattId
    int radId = 0;               // the stored row's Id; 0 = a new row
    QDate dato;                  // Dato
    Decimal4 planlagt;           // TimerPlanlagt
    Decimal4 arbeid;             // TimerArbeid
    Decimal4 gyldig;             // TimerGyldig
    Decimal4 ugyldig;            // TimerUgyldig
    int merknad = -1;            // StatusMerknad: its place in Beregnedetimer::merknader, -1 = empty
    std::uint8_t dagerFerie = 0; // DagerFerie: 0 or 1
    Grunn grunn = Grunn::Ny;
};

static_assert(std::is_trivially_copyable_v<BeregnetTimerad> && std::is_trivially_destructible_v<BeregnetTimerad>);
