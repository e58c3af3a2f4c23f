#pragma once

#include "demorandom.h"

#include <QDateTime>
#include <QList>
#include <QString>

class DemoContext;
struct DemoAnsatt;

// The tasks between staff the demo users find in their list: for "leder",
// "veileder" and "leser" each an unread task handed over by a colleague, a
// flagged one, a done one, an overdue one and a copy a colleague sent to
// several users, with the history lines those actions write. Draws come
// from a generator of its own, so the rows written before stay as they were.
class DemoOppgaver
{
public:
    DemoOppgaver(DemoContext &context, quint64 seed);

    bool write(QString *error);

private:
    const DemoAnsatt &kollega(const DemoAnsatt &bruker);
    QDateTime arbeidstid(int dagerSiden);

    DemoContext &c;
    DemoRandom m_random;
    QList<const DemoAnsatt *> m_brukere;
};
