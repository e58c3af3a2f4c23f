#pragma once

#include <QString>

// A user's shortcut to a screen: a form code as the history keeps it and a title.
struct Bokmerke
{
    int Id = 0;
    QString Kode;
    QString Navn;

    bool operator==(const Bokmerke &) const = default;
};
