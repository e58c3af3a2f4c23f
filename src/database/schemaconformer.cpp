/*
 * Brings the live database in line with the described schema of the step's version, after each
 * step's own work. It compares the description at the previous version with the target to find
 * tables that should be gone and tables to check. It then drops every view. For each checked table
 * it either creates it, rebuilds it through TableReshaper, or repairs its indexes. Finally it
 * creates the target's views. What a step should have done and did not is reported through
 * deviation().
 */
#include "schemaconformer.h"

#include "enginecatalog.h"
#include "tablereshaper.h"
#include "upgradeblocks.h"

namespace {

// Compares only the described properties and leaves out since/until, so the same column at two
// versions counts as equal.
bool sameColumn(const ColumnDef &a, const ColumnDef &b)
{
    return a.name == b.name && a.type == b.type && a.width == b.width && a.key == b.key && a.formerName == b.formerName;
}

// Columns are compared as one comma-joined text, ignoring case, so their order matters but letter
// case does not.
bool sameIndex(const IndexDef &a, const IndexDef &b)
{
    return a.tag == b.tag && a.columns().join(QLatin1Char(',')).compare(b.columns().join(QLatin1Char(',')), Qt::CaseInsensitive) == 0
        && a.unique == b.unique && a.where == b.where;
}

} // namespace

// Columns must match position by position. Indexes only have to match as a set: each index of a
// needs a match anywhere in b.
bool SchemaConformer::sameShape(const TableDef &a, const TableDef &b)
{
    if (a.columns.size() != b.columns.size() || a.indexes.size() != b.indexes.size())
        return false;
    for (int i = 0; i < a.columns.size(); ++i)
        if (!sameColumn(a.columns.at(i), b.columns.at(i)))
            return false;
    for (const IndexDef &i : a.indexes) {
        bool found = false;
        for (const IndexDef &j : b.indexes)
            found = found || sameIndex(i, j);
        if (!found)
            return false;
    }
    return true;
}

void SchemaConformer::conform()
{
    UpgradeBlocks &b = m_blocks;
    const DdlGenerator &ddl = b.ddl();
    const SchemaDescription &target = b.target();
    // The shape at the version the database had before this step. Comparing it with the target
    // shows what this step's version changed.
    const SchemaDescription before = SchemaDescription::full().at(b.previousVersion());

    QStringList live;
    QString error;
    if (!EngineCatalog::tableNames(b.db(), &live, &error))
        b.fail(error);
    auto isLive = [&live](const QString &name) { return live.contains(name, Qt::CaseInsensitive); };

    // A table that was described before, is not described now, and still exists is only reported;
    // it is not dropped here.
    for (const TableDef &t : before.tables)
        if (!target.table(t.name) && isLive(t.name))
            b.deviation(QStringLiteral("Tabellen %1 skulle vært fjernet i versjon %2, men finnes fortsatt.").arg(t.name, b.tag()));

    QStringList check;
    for (const TableDef &t : target.tables) {
        const TableDef *old = before.table(t.name);
        // A table is checked when it is missing, new at this version, changed in shape since the
        // previous version, or touched by the step. The rest are left as they are.
        if (!isLive(t.name) || !old || !sameShape(*old, t) || b.touchedTables().contains(t.name, Qt::CaseInsensitive))
            check << t.name;
    }

    // Views read the tables that may be rebuilt; they are made anew below.
    QSet<QString> views;
    // Names come from every version, not just the target, so a view that existed only at the
    // previous version is dropped too. The set drops each name once.
    for (const ViewDef &v : SchemaDescription::full().views)
        views.insert(v.name);
    for (const QString &v : views)
        b.must(ddl.dropView(v));

    EngineCatalog catalog;
    // The catalogue is read only for the checked tables, and only after the views are gone.
    if (!EngineCatalog::read(b.db(), &catalog, &error, check))
        b.fail(error);
    TableReshaper reshaper(b.db(), b.engine());
    for (const QString &name : check) {
        const TableDef &t = *target.table(name);
        const EngineCatalog::Table *l = catalog.table(name);
        // A table the engine lacks is created empty, with all its described indexes.
        if (!l) {
            b.deviation(QStringLiteral("Tabellen %1 manglet etter versjon %2 og er opprettet tom.").arg(name, b.tag()));
            b.must(ddl.createTable(t));
            for (const QString &sql : ddl.createIndexes(t))
                b.must(sql);
            continue;
        }
        // A table whose live form does not match is rebuilt into its described form, under a work
        // name such as d_X__v554 for tag v554. The index checks below are skipped for it.
        if (!reshaper.matches(*l, t)) {
            TableReshaper::Notes notes;
            if (!reshaper.rebuild(*l, t, t.name + QStringLiteral("__") + b.tag(), &notes, &error))
                b.fail(error);
            for (const QString &c : notes.added)
                b.deviation(QStringLiteral("Kolonnen %1 manglet etter versjon %2 og er lagt til tom.").arg(c, b.tag()));
            for (const QString &c : notes.renamed)
                b.deviation(QStringLiteral("Kolonnen %1 hadde fortsatt det gamle navnet etter versjon %2.").arg(c, b.tag()));
            for (const QString &c : notes.unknownKept)
                b.deviation(QStringLiteral("Kolonnen %1 er ukjent i versjon %2 og er beholdt.").arg(c, b.tag()));
            // Losses go to the log only, not to the deviations.
            for (const QString &loss : notes.losses)
                b.logg(QStringLiteral(" - ") + loss);
            continue;
        }
        // Indexes of a table that kept its form.
        for (const IndexDef &i : t.indexes) {
            // Indexes are stored as table_tag, passed through storedName. The catalogue's names
            // are matched without regard to case.
            const QString name = ddl.storedName(t.name + QLatin1Char('_') + i.tag);
            auto it = std::find_if(l->indexes.begin(), l->indexes.end(), [&](const EngineCatalog::Index &li) {
                return li.name.compare(name, Qt::CaseInsensitive) == 0;
            });
            QStringList described;
            for (const QString &c : i.columns())
                described << ddl.storedName(c);
            // For a partial index, only whether it has a WHERE clause is compared, not the
            // condition itself.
            const bool same = it != l->indexes.end() && it->unique == i.unique && it->partial == !i.where.isEmpty()
                && it->columns.join(QLatin1Char(',')).compare(described.join(QLatin1Char(',')), Qt::CaseInsensitive) == 0;
            if (same)
                continue;
            // An index of the same name but another form is dropped first, so the new one can take
            // its name.
            if (it != l->indexes.end())
                b.must(QStringLiteral("DROP INDEX %1").arg(ddl.identifier(it->name)));
            b.deviation(QStringLiteral("Indeksen %1 var ikke som beskrevet etter versjon %2 og er laget på nytt.").arg(name, b.tag()));
            b.must(ddl.createIndex(t, i));
        }
        // Any index with the table's prefix that the target does not describe is dropped. Indexes
        // with other names are left alone.
        const QString prefix = ddl.storedName(t.name + QLatin1Char('_'));
        for (const EngineCatalog::Index &li : l->indexes) {
            if (!li.name.startsWith(prefix, Qt::CaseInsensitive))
                continue;
            const bool described = std::any_of(t.indexes.begin(), t.indexes.end(), [&](const IndexDef &i) {
                return li.name.compare(ddl.storedName(t.name + QLatin1Char('_') + i.tag), Qt::CaseInsensitive) == 0;
            });
            if (!described) {
                b.deviation(QStringLiteral("Indeksen %1 skulle vært fjernet i versjon %2 og er fjernet.").arg(li.name, b.tag()));
                b.must(QStringLiteral("DROP INDEX %1").arg(ddl.identifier(li.name)));
            }
        }
    }

    // Only the target version's views, created after every checked table has its form.
    for (const ViewDef &v : target.views)
        b.must(ddl.createView(v));
}
