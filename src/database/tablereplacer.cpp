/*
 * Replaces one table with its target form during an upgrade, along one of three paths. System
 * tables without shipped rows, and the merge-field catalogue, are reshaped in place. A "d_" table
 * that has rows is renamed aside, recreated and refilled by restoreRows(). Any other table is
 * dropped and recreated with its shipped rows, and the key counter read before the drop is raised
 * again afterwards.
 */
#include "tablereplacer.h"

#include "enginecatalog.h"
#include "seedfile.h"
#include "seedloader.h"
#include "tablereshaper.h"
#include "upgradeblocks.h"

#include <QFileInfo>

// Finds the shipped file whose base name equals the table name, ignoring case, and keeps only the
// columns the target has, in the file's order. No matching file gives nullopt with an empty error,
// while an unreadable file gives nullopt with SeedFile::read's message.
std::optional<SeedFile> TableReplacer::seedFor(const TableDef &def, QString *error)
{
    for (const QString &path : SeedFile::builtInFiles()) {
        if (QFileInfo(path).completeBaseName().compare(def.name, Qt::CaseInsensitive) != 0)
            continue;
        auto file = SeedFile::read(path, error);
        if (!file)
            return std::nullopt;
        // Columns the table does not have yet at this version are left out.
        SeedFile out;
        out.table = def.name;
        QList<int> keep;
        for (int i = 0; i < file->columns.size(); ++i) {
            if (def.column(file->columns.at(i))) {
                keep << i;
                out.columns << file->columns.at(i);
            }
        }
        for (const QStringList &row : file->rows) {
            QStringList r;
            for (int i : keep)
                r << row.at(i);
            out.rows << r;
        }
        return out;
    }
    error->clear();
    return std::nullopt;
}

bool TableReplacer::beholderRader(const QString &table)
{
    static const QStringList katalog{QStringLiteral("s_FletteData"), QStringLiteral("s_FletteTema"),
                                     QStringLiteral("s_FletteDataTema"), QStringLiteral("s_FletteFelt")};
    return katalog.contains(table, Qt::CaseInsensitive);
}

QString TableReplacer::keepAside(const QString &table)
{
    const DdlGenerator &ddl = m_blocks.ddl();
    QString keep = table + QLatin1Char('_') + m_blocks.tag();
    // Picks the first free name. With tag T, it tries table_T, then table_T_2, then table_T_3.
    for (int n = 2; m_blocks.tableExists(keep); ++n)
        keep = table + QLatin1Char('_') + m_blocks.tag() + QLatin1Char('_') + QString::number(n);
    EngineCatalog catalog;
    QString error;
    if (!EngineCatalog::read(m_blocks.db(), &catalog, &error, {table}) || catalog.tables.isEmpty())
        m_blocks.fail(QStringLiteral("Kan ikke lese tabellen %1: %2").arg(table, error));
    // The indexes are dropped before the rename so the recreated table can create its indexes
    // under the same names.
    for (const EngineCatalog::Index &i : catalog.tables.first().indexes)
        m_blocks.must(QStringLiteral("DROP INDEX %1").arg(ddl.identifier(i.name)));
    m_blocks.must(ddl.renameTable(table, keep));
    m_blocks.kept(keep);
    return keep;
}

void TableReplacer::loadSeed(const TableDef &def, const SeedFile &seed)
{
    SchemaDescription one;
    one.tables = {def};
    QString error;
    if (!SeedLoader(m_blocks.db(), one).load(seed, &error))
        m_blocks.fail(error);
}

void TableReplacer::replace(const QString &table, const QString &copy)
{
    UpgradeBlocks &b = m_blocks;
    const TableDef &def = b.targetTable(table);
    const DdlGenerator &ddl = b.ddl();
    // Only "d_" tables belong to the provider, and one of them that has rows is renamed aside
    // rather than dropped.
    const bool provider = table.startsWith(QLatin1String("d_"), Qt::CaseInsensitive);
    QString error;
    const std::optional<SeedFile> seed = seedFor(def, &error);
    // A non-empty error means that a seed file was found but could not be read.
    if (!error.isEmpty())
        b.fail(error);
    TableReshaper reshaper(b.db(), b.engine());

    // A system table without shipped rows keeps its rows in the new shape;
    // so does the merge-field catalogue, whose rows the provider's templates
    // and reports name (a later step adds the shipped rows it lacks).
    if (!provider && (!seed || beholderRader(table)) && b.tableExists(table)) {
        b.logg(QStringLiteral(" - Endrer til korrekt navn på ny tabell"));
        b.logg(QStringLiteral(" - Navn på ny tabell endret til ") + table);
        b.logg(QStringLiteral(" - Importerer ny tabell inn i databasen"));
        EngineCatalog catalog;
        if (!EngineCatalog::read(b.db(), &catalog, &error, {table}) || catalog.tables.isEmpty())
            b.fail(QStringLiteral("Kan ikke lese tabellen %1: %2").arg(table, error));
        // A table that already matches its definition is left as it is. Otherwise rebuild()
        // reshapes it, given table__<tag> as a name.
        if (!reshaper.matches(catalog.tables.first(), def)) {
            TableReshaper::Notes notes;
            if (!reshaper.rebuild(catalog.tables.first(), def, table + QStringLiteral("__") + b.tag(), &notes, &error))
                b.fail(error);
        }
        b.logg(QStringLiteral(" - Import av tabellen fullført"));
        return;
    }

    QString kept;
    std::optional<qint64> counter;
    if (b.tableExists(table)) {
        b.logg(QStringLiteral(" - Sletter tabellen ") + table);
        // An empty provider table goes the same way as a system table: its counter is read, then
        // the table is dropped.
        if (provider && b.rowCount(table) > 0) {
            kept = keepAside(table);
            b.logg(QStringLiteral(" - Tabellen %1 har rader og tas vare på som %2").arg(table, kept));
        } else {
            // The counter must be read before the drop, because it goes with the table; it is
            // passed to raiseKeyCounter once the new table exists.
            counter = reshaper.keyCounter(table, def, &error);
            if (!error.isEmpty())
                b.fail(error);
            b.must(ddl.dropTable(table));
        }
        b.logg(QStringLiteral(" - Sletting av tabellen %1 fullført").arg(table));
    }
    b.logg(QStringLiteral(" - Endrer til korrekt navn på ny tabell"));
    b.logg(QStringLiteral(" - Navn på ny tabell endret til ") + table);
    b.logg(QStringLiteral(" - Importerer ny tabell inn i databasen"));
    Q_UNUSED(copy);
    b.must(ddl.createTable(def));
    for (const QString &sql : ddl.createIndexes(def))
        b.must(sql);
    // Restored rows take precedence, so a provider table that had rows gets its own rows back and
    // no shipped rows.
    if (!kept.isEmpty()) {
        restoreRows(kept, table);
    } else if (seed) {
        loadSeed(def, *seed);
    }
    if (kept.isEmpty() && !reshaper.raiseKeyCounter(table, def, counter, &error))
        b.fail(error);
    b.logg(QStringLiteral(" - Import av tabellen fullført"));
}

void TableReplacer::restoreRows(const QString &kept, const QString &table)
{
    UpgradeBlocks &b = m_blocks;
    const TableDef &def = b.targetTable(table);
    TableReshaper reshaper(b.db(), b.engine());
    QString error;
    EngineCatalog catalog;
    if (!EngineCatalog::read(b.db(), &catalog, &error, {kept}) || catalog.tables.isEmpty())
        b.fail(QStringLiteral("Kan ikke lese tabellen %1: %2").arg(kept, error));
    // The kept table's counter is read before copying, so that the new table's counter can be
    // raised from it.
    const std::optional<qint64> counter = reshaper.keyCounter(kept, def, &error);
    if (!error.isEmpty())
        b.fail(error);
    TableReshaper::Notes notes;
    const EngineCatalog::Table &old = catalog.tables.first();
    if (!reshaper.copyRows(old, def, table, &notes, &error))
        b.fail(error);
    if (!reshaper.raiseKeyCounter(table, def, counter, &error))
        b.fail(error);
    for (const QString &loss : notes.losses)
        b.logg(QStringLiteral(" - ") + loss + QStringLiteral(" (uendret i ") + kept + QLatin1Char(')'));
    // The kept table stays only while it holds something the new one does
    // not: values a conversion changed, or columns the new form lacks.
    bool needed = !notes.losses.isEmpty();
    const DdlGenerator &ddl = b.ddl();
    for (const EngineCatalog::Column &c : old.columns) {
        // A stored column counts as carried over when a target column has its name or its former
        // name, both passed through storedName() and compared without regard to case.
        const bool carried = std::any_of(def.columns.begin(), def.columns.end(), [&](const ColumnDef &d) {
            return c.name.compare(ddl.storedName(d.name), Qt::CaseInsensitive) == 0
                || (!d.formerName.isEmpty() && c.name.compare(ddl.storedName(d.formerName), Qt::CaseInsensitive) == 0);
        });
        // A column that was not carried over forces the kept table to stay only when some row
        // holds a non-null value in it.
        if (!carried
            && b.valueOf(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL")
                             .arg(ddl.identifier(kept), ddl.identifier(c.name))).toInt() > 0)
            needed = true;
    }
    if (needed) {
        b.logg(QStringLiteral(" - Tabellen %1 beholdes med radene slik de var før versjon %2").arg(kept, b.tag()));
        return;
    }
    // Every value made it across, so the copy is dropped, and forget() undoes its registration by
    // kept().
    b.must(ddl.dropTable(kept));
    b.forget(kept);
    b.logg(QStringLiteral(" - Alle rader fra %1 er flyttet over til %2").arg(kept, table));
}
