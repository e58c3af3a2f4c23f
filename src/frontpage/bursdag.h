#pragma once

#include <QDate>

#include <optional>

// The next birthday within the coming days, by the participant record's age
// rule (DeltakerTittel::alder): the day the age goes up, so someone born on
// 29 February has the birthday on 1 March in a common year.
struct Bursdag
{
    QDate dato;
    int alder = 0;

    // The first day from idag to idag + dager where the age goes up to one
    // year or more; nullopt when there is none or the birth date is empty.
    static std::optional<Bursdag> neste(const QDate &fodt, const QDate &idag, int dager = 6);
};
