/*
 * Carries out the building blocks of one upgrade step against the live database. Each block logs
 * what it does, runs its SQL through plain inside a savepoint, and reports progress through
 * UpgradeProgress. Table, column, view and index shapes come from the schema description for the
 * step's tag, and a name missing there throws UpgradeStepError through fail. A failing statement
 * in a block is rolled back to its savepoint, logged with secrets masked and followed by a pause,
 * and the step goes on, whereas must and valueOf throw. Tables the blocks change are recorded in
 * m_touched, and provider tables holding rows are set aside rather than dropped.
 */
#include "upgradeblocks.h"

#include "schemaversion.h"
#include "tablereplacer.h"
#include "upgradeprogress.h"
#include "upgradesteperror.h"

#include "foundation/logfile.h"
#include "foundation/secretmask.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int LogLevel = 3;
constexpr int FailurePauseMs = 2000;
const QString Quote = QStringLiteral("\"");

} // namespace

UpgradeBlocks::UpgradeBlocks(const QSqlDatabase &db, UpgradeProgress &progress, const QString &tag,
                             const QString &previousVersion, const QString &storedAtStart, const QDate &today)
    : m_db(db), m_progress(progress), m_ddl(dbEngineOf(db)), m_tag(tag), m_previous(previousVersion),
      m_storedAtStart(storedAtStart), m_target(SchemaDescription::full().at(tag)), m_today(today)
{
}

// Throws when the description lacks the table, so a caller always gets a valid reference.
const TableDef &UpgradeBlocks::targetTable(const QString &table) const
{
    const TableDef *t = m_target.table(table);
    if (!t)
        fail(QStringLiteral("Skjemabeskrivelsen for versjon %1 mangler tabellen %2.").arg(m_tag, table));
    return *t;
}

void UpgradeBlocks::logg(const QString &text) const
{
    SkrivLogg(text, LogLevel);
}

void UpgradeBlocks::mld(const QString &text, int position)
{
    m_progress.melding(text, position);
}

void UpgradeBlocks::paaloggingsFremdrift()
{
    m_progress.paaloggingsFremdrift();
}

void UpgradeBlocks::fail(const QString &message) const
{
    throw UpgradeStepError(message);
}

// Wraps one statement in the savepoint vt_blokk so a failure does not end the surrounding
// transaction. On failure it rolls back to the savepoint, and in both cases it releases it. The
// error text is taken from the statement's own query before finish. Failing to set, roll back or
// release the savepoint throws.
bool UpgradeBlocks::plain(const QString &sql, const QVariantList &values, QString *error, QVariant *firstValue)
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SAVEPOINT vt_blokk")))
        fail(QStringLiteral("Kan ikke sette et lagringspunkt i transaksjonen: ") + q.lastError().text());
    // Without values unprepared: PostgreSQL cannot prepare DDL.
    bool ok = values.isEmpty() ? q.exec(sql) : q.prepare(sql);
    if (ok && !values.isEmpty()) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ok = q.exec();
    }
    // firstValue gets the first column of the first row, or an empty QVariant when there is no
    // row.
    if (ok && firstValue)
        *firstValue = q.next() ? q.value(0) : QVariant();
    const QString message = q.lastError().text().trimmed();
    q.finish();
    QSqlQuery end(m_db);
    if (!ok && !end.exec(QStringLiteral("ROLLBACK TO SAVEPOINT vt_blokk")))
        fail(QStringLiteral("Kan ikke rulle tilbake til lagringspunktet: ") + end.lastError().text());
    if (!end.exec(QStringLiteral("RELEASE SAVEPOINT vt_blokk")))
        fail(QStringLiteral("Kan ikke frigi lagringspunktet: ") + end.lastError().text());
    if (!ok && error)
        *error = message;
    return ok;
}

// For statements the step cannot go on without: any failure throws, with the statement appended to
// the error.
void UpgradeBlocks::must(const QString &sql, const QVariantList &values)
{
    QString error;
    if (!plain(sql, values, &error))
        fail(error + QStringLiteral("\n") + sql);
}

// Runs without a savepoint and throws on failure. Returns the first column of the first row, or an
// empty QVariant when there is none.
QVariant UpgradeBlocks::valueOf(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(m_db);
    bool ok = values.isEmpty() ? q.exec(sql) : q.prepare(sql);
    if (ok && !values.isEmpty()) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ok = q.exec();
    }
    if (!ok)
        fail(q.lastError().text() + QStringLiteral("\n") + sql);
    return q.next() ? q.value(0) : QVariant();
}

bool UpgradeBlocks::tableExists(const QString &table)
{
    // PostgreSQL compares the stored name exactly within the current schema and counts base tables
    // only; SQLite compares names ignoring case.
    const QString sql = engine() == DbEngine::PostgreSQL
        ? QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                         "AND table_type = 'BASE TABLE' AND table_name = ?")
        : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)");
    return valueOf(sql, {m_ddl.storedName(table)}).toInt() > 0;
}

bool UpgradeBlocks::columnExists(const QString &table, const QString &column)
{
    const QString sql = engine() == DbEngine::PostgreSQL
        ? QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = current_schema() "
                         "AND table_name = ? AND column_name = ?")
        : QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?) WHERE lower(name) = lower(?)");
    return valueOf(sql, {m_ddl.storedName(table), m_ddl.storedName(column)}).toInt() > 0;
}

int UpgradeBlocks::rowCount(const QString &table)
{
    return valueOf(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_ddl.identifier(table))).toInt();
}

void UpgradeBlocks::touch(const QString &table)
{
    // Each name is kept once, compared ignoring case, in the order it was first touched.
    if (!m_touched.contains(table, Qt::CaseInsensitive))
        m_touched << table;
}

// Collects the deviation for the caller and logs it at level 2 with a marker in front.
void UpgradeBlocks::deviation(const QString &text)
{
    m_deviations << text;
    SkrivLogg(QStringLiteral("!OPPDATERINGSFEIL! - ") + text, 2);
}

// The error text passes through maskerHemmeligheter before it reaches the log, and the progress
// sink is then paused for 2000 ms.
void UpgradeBlocks::failed(const QString &failureLine, const QString &error)
{
    logg(failureLine);
    if (!error.isEmpty())
        logg(QStringLiteral("   ") + maskerHemmeligheter(error));
    m_progress.pause(FailurePauseMs);
}

// Returns false after logging when the statement fails; the step itself continues.
bool UpgradeBlocks::block(const QString &sql, const QVariantList &values, const QString &failureLine)
{
    QString error;
    if (plain(sql, values, &error))
        return true;
    failed(failureLine, error);
    return false;
}

void UpgradeBlocks::opprettTabell(const QString &table)
{
    const TableDef &t = targetTable(table);
    touch(table);
    logg(QStringLiteral(" - Oppretter tabellen ") + table);
    // When the table cannot be created, no index is attempted; an index that fails after a
    // successful create throws through must.
    if (!block(m_ddl.createTable(t), {}, QStringLiteral(" !!! Feil under oppretting av tabellen %1 !!!").arg(table)))
        return;
    for (const QString &sql : m_ddl.createIndexes(t))
        must(sql);
    logg(QStringLiteral(" - Oppretting av tabellen ") + table + Quote + QStringLiteral(" fullført"));
}

void UpgradeBlocks::nyttFelt(const QString &table, const QString &column)
{
    const ColumnDef *c = targetTable(table).column(column);
    if (!c)
        fail(QStringLiteral("Skjemabeskrivelsen for versjon %1 mangler kolonnen %2.%3.").arg(m_tag, table, column));
    touch(table);
    logg(QStringLiteral(" - Oppretter nytt feltet ") + Quote + c->name + Quote + QStringLiteral(" i tabellen ") + table);
    if (block(m_ddl.addColumn(table, *c), {}, QStringLiteral(" !!! Feil under opprettelse av feltet %1 !!!").arg(c->name)))
        logg(QStringLiteral(" - Opprettelse av feltet ") + c->name + Quote + QStringLiteral(" fullført"));
}

void UpgradeBlocks::slettFelt(const QString &table, const QString &column)
{
    touch(table);
    logg(QStringLiteral(" - Sletter feltet ") + Quote + column + Quote + QStringLiteral(" i tabellen ") + table);
    if (block(m_ddl.dropColumn(table, column), {}, QStringLiteral(" !!! Feil under sletting av feltet %1 !!!").arg(column)))
        logg(QStringLiteral(" - Sletting av feltet ") + column + Quote + QStringLiteral(" fullført"));
}

void UpgradeBlocks::endreFelt(const QString &table, const QString &column, const QString &newName)
{
    const ColumnDef *c = targetTable(table).column(newName);
    if (!c)
        fail(QStringLiteral("Skjemabeskrivelsen for versjon %1 mangler kolonnen %2.%3.").arg(m_tag, table, newName));
    touch(table);
    logg(QStringLiteral(" - Endrer feltet ") + Quote + column + Quote + QStringLiteral(" til ") + Quote + newName
         + QLatin1Char('(') + c->typeText() + QStringLiteral(") i tabellen ") + table);
    // The new type is given when the step's tables are brought to their
    // described form; a new name is given here.
    if (column.compare(newName, Qt::CaseInsensitive) != 0
        && !block(m_ddl.renameColumn(table, column, newName), {},
                  QStringLiteral(" !!! Feil under endring av feltdefinisjon (%1 i tabellen %2) !!!").arg(column, table)))
        return;
    logg(QStringLiteral(" - Endring av feltet ") + Quote + column + Quote + QStringLiteral(" fullført"));
}

// Drops without logging a failure: plain rolls a failed drop back to its savepoint, and the result
// is ignored. A missing table is not an error.
void UpgradeBlocks::dropTableQuietly(const QString &table)
{
    touch(table);
    if (!tableExists(table))
        return;
    // The provider's rows are never thrown away with a table the program no longer uses.
    if (table.startsWith(QLatin1String("d_"), Qt::CaseInsensitive) && rowCount(table) > 0) {
        // keepAside renames the table out of the way and returns the new name, which is only
        // logged here.
        const QString keep = TableReplacer(*this).keepAside(table);
        logg(QStringLiteral(" - Tabellen %1 har rader og tas vare på som %2").arg(table, keep));
        return;
    }
    plain(m_ddl.dropTable(table));
}

// Returns the name a provider table with rows was kept under, or an empty string when the table
// was dropped or the drop failed. A table that does not exist goes to the drop block like any
// other.
QString UpgradeBlocks::slettTabell(const QString &table)
{
    touch(table);
    logg(QStringLiteral(" - Sletter tabellen ") + table);
    QString keep;
    if (tableExists(table) && table.startsWith(QLatin1String("d_"), Qt::CaseInsensitive) && rowCount(table) > 0) {
        keep = TableReplacer(*this).keepAside(table);
        logg(QStringLiteral(" - Tabellen %1 har rader og tas vare på som %2").arg(table, keep));
    } else if (!block(m_ddl.dropTable(table), {}, QStringLiteral(" !!! Feil under sletting av tabellen %1 !!!").arg(table))) {
        return {};
    }
    logg(QStringLiteral(" - Sletting av tabellen %1 fullført").arg(table));
    return keep;
}

// value binds to the single ? after SET, and conditionValues follow it in order for the
// condition's own ? marks. Example: condition "id = ?" with {7} binds value first, then 7.
void UpgradeBlocks::oppdaterSql(const QString &table, const QString &column, const QVariant &value,
                                const QString &condition, const QVariantList &conditionValues)
{
    logg(QStringLiteral(" - Oppdaterer SQL i ") + table);
    QString sql = QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, column);
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    if (block(sql, QVariantList{value} + conditionValues, QStringLiteral("!! Får ikke oppdatert SQL i %1 !!").arg(table)))
        logg(QStringLiteral(" - Oppdatering av SQL fullført"));
}

// Inserts the row only when no row has the same values in keyColumns, so running the step again
// adds no duplicate. Each key column must be one of columns, and its value is taken from the same
// position in values.
void UpgradeBlocks::nyPost(const QString &table, const QStringList &columns, const QVariantList &values,
                           const QStringList &keyColumns)
{
    logg(QStringLiteral(" - Ny post i ") + table);
    QStringList where;
    QVariantList keyValues;
    for (const QString &k : keyColumns) {
        const int i = int(columns.indexOf(k));
        Q_ASSERT(i >= 0);
        where << k + QStringLiteral(" = ?");
        keyValues << values.at(i);
    }
    QString error;
    QVariant existing;
    // The existence check goes through plain too, so a failing SELECT is logged as a failed insert
    // and nothing is inserted.
    if (!plain(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where.join(QStringLiteral(" AND "))),
               keyValues, &error, &existing)) {
        failed(QStringLiteral("!! Får ikke lagt til ny post i tabell !!"), error);
        return;
    }
    if (existing.toInt() > 0) {
        logg(QStringLiteral(" - Posten finnes fra før"));
        return;
    }
    QStringList marks;
    // One ? per column, so values must come in the order of columns.
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    if (block(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
              values, QStringLiteral("!! Får ikke lagt til ny post i tabell !!")))
        logg(QStringLiteral(" - Ny post lagt til i tabell"));
}

void UpgradeBlocks::nyView(const QString &view)
{
    const ViewDef *v = m_target.view(view);
    if (!v)
        fail(QStringLiteral("Skjemabeskrivelsen for versjon %1 mangler viewet %2.").arg(m_tag, view));
    logg(QStringLiteral(" - Ny view (%1)").arg(view));
    if (block(m_ddl.createView(*v), {}, QStringLiteral("!! Får ikke opprettet ny view !!")))
        logg(QStringLiteral(" - View %1 opprettet!").arg(view));
}

// Drops the view and creates it anew from the description. A failed drop is logged, and the create
// is still tried.
void UpgradeBlocks::oppdaterView(const QString &view)
{
    const ViewDef *v = m_target.view(view);
    if (!v)
        fail(QStringLiteral("Skjemabeskrivelsen for versjon %1 mangler viewet %2.").arg(m_tag, view));
    logg(QStringLiteral(" - Oppdaterer view (%1)").arg(view));
    if (block(QStringLiteral("DROP VIEW %1").arg(m_ddl.identifier(view)), {},
              QStringLiteral("!! Får ikke slettet orginalt view !!")))
        logg(QStringLiteral(" - Orginalt view slettet!"));
    logg(QStringLiteral(" - Oppretter nytt view (%1)").arg(view));
    if (block(m_ddl.createView(*v), {}, QStringLiteral("!! Får ikke opprettet nytt view !!")))
        logg(QStringLiteral(" - Nytt view opprettet!"));
}

// Looks the index up by its tag in the described table; when several share the tag, the last one
// is used.
void UpgradeBlocks::nyIndeks(const QString &table, const QString &tag)
{
    const TableDef &t = targetTable(table);
    const IndexDef *index = nullptr;
    for (const IndexDef &i : t.indexes)
        if (i.tag == tag)
            index = &i;
    if (!index)
        fail(QStringLiteral("Skjemabeskrivelsen for versjon %1 mangler indeksen %2.%3.").arg(m_tag, table, tag));
    touch(table);
    logg(QStringLiteral(" - Oppretter indeks (%1)").arg(tag));
    if (block(m_ddl.createIndex(t, *index), {}, QStringLiteral("!! Får ikke opprettet indeks på tabell !!")))
        logg(QStringLiteral(" - Indeks opprettet!"));
}

// A failure is rolled back to the savepoint and not logged, as in dropTableQuietly.
void UpgradeBlocks::slettIndeks(const QString &table, const QString &tag)
{
    touch(table);
    plain(m_ddl.dropIndex(table, tag));
}

// Marks the table as touched before TableReplacer replaces it, so it is recorded even when the
// replacement throws.
void UpgradeBlocks::importerTabell(const QString &table, const QString &copy)
{
    touch(table);
    TableReplacer(*this).replace(table, copy);
}

void UpgradeBlocks::restoreRows(const QString &kept, const QString &table)
{
    TableReplacer(*this).restoreRows(kept, table);
}
