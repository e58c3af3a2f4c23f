#pragma once

#include "loggforing.h"

#include <QDate>
#include <QList>

#include <functional>

// "Nytt skjema": a merged form as a new journal entry of a participant.
// The template (d_MalInnhold) is chosen first; then the agreement: none
// when the participant has no active agreement, the only one, or the
// chooser's pick among several. The merge statement is FletteSql with data
// source 1 keyed by the agreement, or data source 2 keyed by the
// participant. A cancelled choice writes nothing; a failed merge still
// saves the form, unmerged, and says so. A template not stored in our
// document format is not merged and nothing is written.
class Loggskjema
{
public:
    // A chosen id, or <= 0 for cancelled.
    using Malvalg = std::function<int(int deltakerId)>;
    using Avtalevalg = std::function<int(int deltakerId)>;

    Loggskjema(const QString &forbindelse, Loggforing &loggforing, int deltakerId);

    void settIdag(const QDate &idag) { m_idag = idag; }
    void settBrukerNavn(const QString &navn) { m_brukerNavn = navn; }

    struct Mal
    {
        int id = 0;
        QString navn;
    };
    // The templates to choose from (d_MalInnhold, not marked inactive), by name.
    QList<Mal> maler() const;
    // The participant's agreements active today.
    QList<int> aktiveAvtaler() const;
    // The new entry's Id, or 0 when cancelled or failed.
    int opprett(const Malvalg &velgMal, const Avtalevalg &velgAvtale);

    inline static const QString EldreMal = QStringLiteral("Malen er lagret i et eldre format og kan ikke flettes.");
    inline static const QString FletteFeil =
        QStringLiteral("Flettingen feilet; skjemaet er lagret uten flettede verdier.");

private:
    QString m_forbindelse;
    Loggforing &m_loggforing;
    int m_deltakerId = 0;
    QDate m_idag;
    QString m_brukerNavn;
};
