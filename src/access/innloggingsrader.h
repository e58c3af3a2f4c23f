#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>

#include <optional>

// Runs the login query on the login window's connection.
namespace InnloggingsRader {

// Failure (logged) gives nullopt: the login must report that it could not
// reach the user table, not that the name was wrong.
std::optional<QList<QSqlRecord>> les(const QSqlDatabase &db);

}
