/*
 * Holds a start-up problem entry and a check over a list of them.
 */
#pragma once

#include <QList>
#include <QString>

// One entry of the start-up's error overview.
struct StartupProblem
{
    enum class Grad { Ingen, Forste, Andre, Stopper };

    QString tekst;
    int kode = 0;
    Grad grad = Grad::Ingen;

    // Any grade other than Ingen counts as stopping, so Forste and Andre stop the start just as
    // Stopper does.
    bool stopper() const { return grad != Grad::Ingen; }
};

using StartupProblems = QList<StartupProblem>;

inline bool harStoppendeProblem(const StartupProblems &problems)
{
    for (const auto &p : problems)
        if (p.stopper())
            return true;
    return false;
}
