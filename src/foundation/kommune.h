#pragma once

#include <QString>

// A municipality of the in-memory table the data module fills at login.
struct Kommune
{
    QString KommuneNr;
    QString KommuneNavn;

    bool operator==(const Kommune &) const = default;
};
