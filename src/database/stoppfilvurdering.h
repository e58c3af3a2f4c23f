#pragma once

#include "stoppfil.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <functional>

// Whether a stop file belongs to an upgrade that still runs. It is stale
// when its process is gone on this machine, or when it is older than
// Grense (an upgrade on another machine cannot be asked). A file of an
// older program names no owner and is judged by its age alone. A stale
// file is only reported, never removed without being asked
// ("tiltak-admin upgrade --clear-stale-stop-file").
class Stoppfilvurdering
{
public:
    static constexpr std::chrono::hours Grense {6};

    // What the judgement asks of the machine; the tests give their own.
    struct Omgivelser
    {
        QString vert;
        std::function<QDateTime()> klokke;
        std::function<bool(qint64 prosess)> prosessLever;

        static Omgivelser denneMaskinen();
    };

    Stoppfilvurdering(const Stoppfil &fil, const Omgivelser &omgivelser = Omgivelser::denneMaskinen());

    bool foreldet() const { return m_foreldet; }
    // One sentence on whose file it is, for messages: "startet 15.12.2026
    // 10:12 på maskinen tiltak01 av prosess 4711" (or its age alone).
    QString beskrivelse() const { return m_beskrivelse; }

    static QString ryddekommando() { return QStringLiteral("tiltak-admin upgrade --clear-stale-stop-file"); }

private:
    bool m_foreldet = false;
    QString m_beskrivelse;
};
