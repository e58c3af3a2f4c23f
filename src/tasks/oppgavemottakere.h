#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The users a task can be handed over or copied to: neither in the recycle
// bin nor blocked, by short name.
namespace Oppgavemottakere {

struct Mottaker
{
    int id = 0;
    QString kortNavn;
};

QList<Mottaker> les(const QSqlDatabase &db);

}
