#pragma once

#include "ddlgenerator.h"
#include "enginecatalog.h"
#include "tabledef.h"

#include <QSqlDatabase>
#include <QStringList>

#include <optional>

// Brings a live table into a described form while keeping its rows: the
// upgrade's one way to change a column's type, width, name or position,
// which SQLite cannot do in place and PostgreSQL only partly.
//
// A rebuild creates the new form under a temporary name, copies the rows
// (each column converted as ColumnConversion says, a renamed column found by
// its former name), drops the old table, gives the new one its name and
// creates its indexes. Key counters never go back: the new counter starts
// past both the highest key and the old counter. Columns the description
// does not know are kept after the described ones, never dropped.
//
// Runs inside the caller's transaction; views that read the table must be
// dropped first (PostgreSQL refuses to drop a table a view reads, SQLite to
// rename one into a name a view refers to).
class TableReshaper
{
public:
    TableReshaper(const QSqlDatabase &db, DbEngine engine) : m_db(db), m_ddl(engine) {}

    // True when the live columns begin with exactly the described ones:
    // names as stored, types, key and identity.
    bool matches(const EngineCatalog::Table &live, const TableDef &target) const;

    // What a rebuild or copy found that the caller should hear of: columns
    // it had to add empty or find under a former name, unknown columns kept,
    // values cut or emptied by a conversion.
    struct Notes
    {
        QStringList added;       // described columns the live table lacked (filled with NULL)
        QStringList renamed;     // found under their former name
        QStringList unknownKept; // live columns the description does not know
        QStringList losses;      // "d_X.Y: 3 verdier kortet ned til 50 tegn" and the like
    };

    bool rebuild(const EngineCatalog::Table &live, const TableDef &target, const QString &tempName, Notes *notes,
                 QString *error);

    // Copies every row of `source` (live form) into the existing table
    // `targetName`, created from `target`: described columns only.
    bool copyRows(const EngineCatalog::Table &source, const TableDef &target, const QString &targetName, Notes *notes,
                  QString *error);

    // The table's key counter: the last key handed out, when the engine keeps one.
    std::optional<qint64> keyCounter(const QString &table, const TableDef &def, QString *error);
    // Moves the counter of `table` past its highest key and past `atLeast`.
    bool raiseKeyCounter(const QString &table, const TableDef &def, std::optional<qint64> atLeast, QString *error);

    bool run(const QString &sql, const QVariantList &values, QString *error);

private:
    const EngineCatalog::Column *sourceFor(const EngineCatalog::Table &live, const ColumnDef &c, bool *renamed) const;
    bool copy(const EngineCatalog::Table &source, const TableDef &target, const QString &targetName,
              const QList<EngineCatalog::Column> &extras, Notes *notes, QString *error);

    QSqlDatabase m_db;
    DdlGenerator m_ddl;
};
