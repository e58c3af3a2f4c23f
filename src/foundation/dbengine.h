#pragma once

#include <QString>

class QSqlDatabase;

// The two database engines the program runs on. Every statement the program
// issues runs unchanged on both; the few differences (types, key counters,
// the function set) are kept in the database layer.
enum class DbEngine { SQLite, PostgreSQL };

// "SQLite" or "PostgreSQL", for messages and test names.
QString dbEngineName(DbEngine engine);

// The engine behind an open Qt connection (by its driver name).
DbEngine dbEngineOf(const QSqlDatabase &db);
