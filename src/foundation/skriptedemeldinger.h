#pragma once

#include "meldingstjeneste.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// Answers questions from a queue instead of a window, and keeps what was
// shown: for tests, and for logic that runs a dialogue without a user.
class SkriptedeMeldinger : public MeldingsTjeneste
{
public:
    // Queues the answer to the next question.
    void svar(int kode) { m_svar.enqueue(kode); }

    int visMelding(const Melding &melding) override;
    void visFeil(const QString &tekst) override { m_feil.append(tekst); }

    const QList<Melding> &viste() const { return m_viste; }
    const QStringList &feil() const { return m_feil; }
    // Questions asked after the queue ran dry; they got the cautious answer.
    int ubesvarte() const { return m_ubesvarte; }
    // Queued answers that the question's button set does not offer; they
    // were replaced by the cautious answer.
    int ugyldigeSvar() const { return m_ugyldige; }
    int gjenstaaendeSvar() const { return int(m_svar.size()); }

private:
    QQueue<int> m_svar;
    QList<Melding> m_viste;
    QStringList m_feil;
    int m_ubesvarte = 0;
    int m_ugyldige = 0;
};
