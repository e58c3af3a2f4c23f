#pragma once

#include "foundation/dbengine.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// What the engine itself says is in the database: tables with their columns
// and indexes, and views. Names as the engine stores them (lower case on
// PostgreSQL). Used to check a created database against the description and
// by work that must see the live schema (upgrade, recycle bin).
class EngineCatalog
{
public:
    struct Column
    {
        QString name;
        QString type;       // SQLite: the declared type; PostgreSQL: data_type with length/precision, e.g. "character varying(50)", "numeric(19,4)"
        bool primaryKey = false;
        bool identity = false;   // PostgreSQL identity / SQLite AUTOINCREMENT key
    };
    struct Index
    {
        QString name;
        QStringList columns;
        bool unique = false;
        bool partial = false;    // covers only the rows a condition holds for
    };
    struct Table
    {
        QString name;
        QList<Column> columns;
        QList<Index> indexes;   // created indexes only, not the primary key's own
    };
    struct View
    {
        QString name;
        QStringList columns;
    };

    QList<Table> tables;
    QList<View> views;

    // With onlyTables, just those tables (any letter case) and no views:
    // reading the whole catalogue of PostgreSQL takes a while.
    static bool read(const QSqlDatabase &db, EngineCatalog *out, QString *error, const QStringList &onlyTables = {});
    // The names of the tables (not views), as the engine stores them.
    static bool tableNames(const QSqlDatabase &db, QStringList *out, QString *error);

    const Table *table(const QString &name) const;   // without regard to case
    const View *view(const QString &name) const;
    bool isEmpty() const { return tables.isEmpty() && views.isEmpty(); }

private:
    static bool readSqlite(const QSqlDatabase &db, EngineCatalog *out, QString *error, const QStringList &only);
    static bool readPostgres(const QSqlDatabase &db, EngineCatalog *out, QString *error, const QStringList &only);
};
