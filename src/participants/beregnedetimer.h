#pragma once

#include "beregnettimerad.h"

#include <QList>
#include <QStringList>

// The rows the hours computation wants written, and the remarks they name:
// a notice's remark is kept once however many days it covers.
struct Beregnedetimer
{
    QList<BeregnetTimerad> rader;
    // Each CR LF and a notice's description, cut to the column's width.
    QStringList merknader;

    // The row's StatusMerknad: empty when it has none.
    QString merknad(const BeregnetTimerad &rad) const
    {
        return rad.merknad >= 0 && rad.merknad < merknader.size() ? merknader.at(rad.merknad) : QString();
    }
    qsizetype size() const { return rader.size(); }
    bool isEmpty() const { return rader.isEmpty(); }
    void clear()
    {
        rader.clear();
        merknader.clear();
    }
};
