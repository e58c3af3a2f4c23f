#pragma once

#include <QList>
#include <QString>

// One item of a list-type combo box: the key stored with it and its text.
struct Valgpost
{
    int id = 0;
    QString tekst;

    bool operator==(const Valgpost &) const = default;
};

using Valgposter = QList<Valgpost>;
