#pragma once

#include "ddlgenerator.h"
#include "schemadescription.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

class UpgradeProgress;

// The building blocks of one upgrade step, on the step's transaction.
//
// The blocks (opprettTabell, nyttFelt, ... importerTabell) log before, on
// success and on failure at level 3; a failing block logs, pauses and lets
// the step go on, as an older database may already have what it adds. The
// step's shape is checked and completed afterwards (SchemaConformer), so a
// block that fails for a reason that matters still ends the step.
//
// plain() runs a statement whose failure is ignored; must() one whose failure
// ends the step (UpgradeStepError). Both wrap the statement in a savepoint,
// so an expected failure does not spoil the transaction on PostgreSQL.
//
// Shapes come from the schema description at the step's version: nyttFelt
// adds the column as it is described then, opprettTabell creates the table
// so. Values are always bound; table and column names come from code.
class UpgradeBlocks
{
public:
    UpgradeBlocks(const QSqlDatabase &db, UpgradeProgress &progress, const QString &tag, const QString &previousVersion,
                  const QString &storedAtStart, const QDate &today);

    QSqlDatabase db() const { return m_db; }
    DbEngine engine() const { return m_ddl.engine(); }
    const DdlGenerator &ddl() const { return m_ddl; }
    const QString &tag() const { return m_tag; }
    // The version the database had before this step.
    const QString &previousVersion() const { return m_previous; }
    // The version the database had when the run began.
    const QString &storedAtStart() const { return m_storedAtStart; }
    const SchemaDescription &target() const { return m_target; }
    const TableDef &targetTable(const QString &table) const;
    QDate today() const { return m_today; }

    void logg(const QString &text) const;
    void mld(const QString &text, int position);
    void paaloggingsFremdrift();

    void opprettTabell(const QString &table);
    void nyttFelt(const QString &table, const QString &column);
    void slettFelt(const QString &table, const QString &column);
    // Renames `column` to `newName` (the same name: only the type changes);
    // the new type is the described one.
    void endreFelt(const QString &table, const QString &column, const QString &newName);
    // A provider table that holds rows is kept under a versioned name
    // instead (returned; empty when the table was dropped).
    QString slettTabell(const QString &table);
    void oppdaterSql(const QString &table, const QString &column, const QVariant &value, const QString &condition = {},
                     const QVariantList &conditionValues = {});
    // Inserts the row unless a row with the same values in `keyColumns` exists.
    void nyPost(const QString &table, const QStringList &columns, const QVariantList &values,
                const QStringList &keyColumns);
    void nyView(const QString &view);
    void oppdaterView(const QString &view);
    void nyIndeks(const QString &table, const QString &tag);
    void slettIndeks(const QString &table, const QString &tag);
    // Replaces a table by the copy that ships with the program (TableReplacer).
    void importerTabell(const QString &table, const QString &copy);

    // Copies the rows of a kept table into the new form of `table`.
    void restoreRows(const QString &kept, const QString &table);
    // A table dropped by a plain statement: as slettTabell, without log lines.
    void dropTableQuietly(const QString &table);

    // With firstValue, a query: the first column of its first row (invalid when none).
    bool plain(const QString &sql, const QVariantList &values = {}, QString *error = nullptr,
               QVariant *firstValue = nullptr);
    void must(const QString &sql, const QVariantList &values = {});
    // The first column of the first row, or an invalid value when there is none.
    QVariant valueOf(const QString &sql, const QVariantList &values = {});
    [[noreturn]] void fail(const QString &message) const;

    bool tableExists(const QString &table);
    bool columnExists(const QString &table, const QString &column);
    int rowCount(const QString &table);

    // A table whose shape this step changed; checked after the step.
    void touch(const QString &table);
    const QStringList &touchedTables() const { return m_touched; }
    // Provider tables kept under a versioned name instead of being dropped.
    void kept(const QString &table) { m_kept << table; }
    void forget(const QString &table) { m_kept.removeAll(table); }
    const QStringList &keptTables() const { return m_kept; }
    void deviation(const QString &text);
    const QStringList &deviations() const { return m_deviations; }
    // The step replaced plain passwords by hashes: the safety copy taken
    // before the run still holds them, which the run says at its end.
    void klartekstPassordErstattet() { m_klartekstPassord = true; }
    bool harErstattetKlartekstPassord() const { return m_klartekstPassord; }

private:
    bool block(const QString &sql, const QVariantList &values, const QString &failureLine);
    void failed(const QString &failureLine, const QString &error);

    QSqlDatabase m_db;
    UpgradeProgress &m_progress;
    DdlGenerator m_ddl;
    QString m_tag;
    QString m_previous;
    QString m_storedAtStart;
    SchemaDescription m_target;
    QDate m_today;
    QStringList m_touched;
    QStringList m_kept;
    QStringList m_deviations;
    bool m_klartekstPassord = false;
};
