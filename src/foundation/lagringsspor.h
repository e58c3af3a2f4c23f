#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// Who saved a row through the program last, and when: one row per table and
// row id in d_SisteLagring, written in the same transaction as the save
// itself. When a workstation's save is refused because another changed the
// row after it was read, the message names that user and time.
namespace Lagringsspor {

struct Lagring
{
    QString navn;        // the user's full name, else the user name; empty when unknown
    QDateTime tidspunkt; // the database's clock
};

// Records the save of row `radId` of `tabell` by user `brukerId` (0: not
// known) at the database's present time. False with the database's message.
bool skriv(const QSqlDatabase &db, const QString &tabell, qlonglong radId, int brukerId, QString *feil);

// The last recorded save of the row; none when nothing was recorded.
std::optional<Lagring> siste(const QSqlDatabase &db, const QString &tabell, qlonglong radId);

}
