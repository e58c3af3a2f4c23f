#pragma once

#include "shell/oppslagtjeneste.h"

#include <QQueue>

// Answers lookups from a queue instead of a dialog, and keeps what was asked.
// A lookup after the queue ran dry picks nothing.
class SkriptedeOppslag : public OppslagTjeneste
{
public:
    struct Foresporsel
    {
        QString sokeTekst;
        OppslagModus modus;
        QString ekstraBetingelse;
        bool flervalg = false;
        int deltakerId = 0;
    };

    // Queues the ids the next lookup picks (none: it is cancelled).
    void svar(QList<int> ider) { m_svar.enqueue(std::move(ider)); }
    // Queues the agreement the next agreement lookup picks.
    void svarTiltak(int avtaleId) { m_tiltak.enqueue(avtaleId); }

    OppslagResultat VisOppslag(const QString &sokeTekst, OppslagModus modus, const QString &ekstraBetingelse,
                               bool flervalg) override
    {
        m_stilte.append({sokeTekst, modus, ekstraBetingelse, flervalg, 0});
        return {m_svar.isEmpty() ? QList<int>{} : m_svar.dequeue()};
    }
    OppslagResultat VisOppslagId(int deltakerId, OppslagModus modus) override
    {
        m_stilte.append({{}, modus, {}, false, deltakerId});
        return {m_svar.isEmpty() ? QList<int>{} : m_svar.dequeue()};
    }
    int VelgTiltaksordning(int deltakerId) override
    {
        m_stilte.append({{}, OppslagModus::Person, {}, false, deltakerId});
        return m_tiltak.isEmpty() ? 0 : m_tiltak.dequeue();
    }

    const QList<Foresporsel> &stilte() const { return m_stilte; }

private:
    QQueue<QList<int>> m_svar;
    QQueue<int> m_tiltak;
    QList<Foresporsel> m_stilte;
};
