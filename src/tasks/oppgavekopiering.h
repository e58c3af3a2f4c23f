#pragma once

#include "oppgavemottakere.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// "Kopier til": a copy of a task for each chosen user. The task's history
// gets the heading "Kopierte: \"<tittel>\" <id=<id>> til:" and one line
// "kopi til - <navn>" per user; each copy gets that same history, the
// task's text, relations, kind, direction, flag, lock and attachment links,
// and starts unread and not done, sent by the copying user. Nothing here
// marks a task notified (Varslet): the program sends no notices.
// Everything is one transaction: when any write fails (an attachment link
// too) nothing is written and the user is told.
class Oppgavekopiering
{
public:
    struct Bruker
    {
        int id = 0;
        // The user name history lines carry.
        QString navn;
    };

    Oppgavekopiering(const QString &forbindelse, const Bruker &bruker);

    void settKlokke(std::function<QDateTime()> klokke) { m_klokke = std::move(klokke); }

    // The Ids of the copies, in the order of `mottakere` (none chosen: the
    // heading and an empty line are still written). nullopt when refused
    // or failed.
    std::optional<QList<int>> kopier(int oppgaveId, const QList<Oppgavemottakere::Mottaker> &mottakere);

private:
    QDateTime naa() const;

    QString m_forbindelse;
    Bruker m_bruker;
    std::function<QDateTime()> m_klokke;
};
