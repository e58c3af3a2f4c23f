/*
 * Compares two database catalogs and returns one readable message per difference, so an empty list
 * means they match. Each wanted table is checked first, for a missing table, a differing name, its
 * columns in order and its indexes in any order. Tables present only in got are then reported.
 * Views are compared by their column lists, ignoring case. The ignore list applies to tables only.
 */
#include "catalogcomparison.h"

namespace {

// Gives a column as name, type and optional " pk" and " identity" markers, for example "Id integer
// pk identity".
QString columnText(const EngineCatalog::Column &c)
{
    return QStringLiteral("%1 %2%3%4").arg(c.name, c.type, c.primaryKey ? QStringLiteral(" pk") : QString(),
                                           c.identity ? QStringLiteral(" identity") : QString());
}

// Lowercases the index name and its columns, so indexes that differ only in case compare equal.
// For example, "ix_a(a,b) unique".
QString indexText(const EngineCatalog::Index &i)
{
    return QStringLiteral("%1(%2)%3%4").arg(i.name.toLower(), i.columns.join(QLatin1Char(',')).toLower(),
                                            i.unique ? QStringLiteral(" unique") : QString(),
                                            i.partial ? QStringLiteral(" partial") : QString());
}

} // namespace

QStringList catalogDifferences(const EngineCatalog &got, const EngineCatalog &want, const QStringList &ignore)
{
    QStringList out;
    for (const EngineCatalog::Table &w : want.tables) {
        if (ignore.contains(w.name, Qt::CaseInsensitive))
            continue;
        const EngineCatalog::Table *g = got.table(w.name);
        if (!g) {
            out << QStringLiteral("mangler tabellen ") + w.name;
            continue;
        }
        // If the found table's name differs from the wanted one, for example in case, that is
        // reported and its columns and indexes are still compared.
        if (g->name != w.name)
            out << QStringLiteral("tabellnavn %1, ventet %2").arg(g->name, w.name);
        QStringList gc, wc, gi, wi;
        for (const auto &c : g->columns)
            gc << columnText(c);
        for (const auto &c : w.columns)
            wc << columnText(c);
        // Column lists are compared in order, so a reordered column counts as a difference.
        if (gc != wc)
            out << QStringLiteral("%1: kolonner\n   fikk   %2\n   ventet %3").arg(w.name, gc.join(QStringLiteral(", ")),
                                                                             wc.join(QStringLiteral(", ")));
        for (const auto &i : g->indexes)
            gi << indexText(i);
        for (const auto &i : w.indexes)
            wi << indexText(i);
        // Sorting makes the order in which the engine lists its indexes irrelevant.
        gi.sort();
        wi.sort();
        if (gi != wi)
            out << QStringLiteral("%1: indekser\n   fikk   %2\n   ventet %3").arg(w.name, gi.join(QStringLiteral(", ")),
                                                                              wi.join(QStringLiteral(", ")));
    }
    for (const EngineCatalog::Table &g : got.tables)
        if (!ignore.contains(g.name, Qt::CaseInsensitive) && !want.table(g.name))
            out << QStringLiteral("ukjent tabell ") + g.name;
    // The ignore list is not consulted for views.
    for (const EngineCatalog::View &w : want.views) {
        const EngineCatalog::View *g = got.view(w.name);
        if (!g)
            out << QStringLiteral("mangler viewet ") + w.name;
        else if (g->columns.join(QLatin1Char(',')).toLower() != w.columns.join(QLatin1Char(',')).toLower())
            out << QStringLiteral("viewet %1 har kolonnene %2, ventet %3")
                       .arg(w.name, g->columns.join(QLatin1Char(',')), w.columns.join(QLatin1Char(',')));
    }
    for (const EngineCatalog::View &g : got.views)
        if (!want.view(g.name))
            out << QStringLiteral("ukjent view ") + g.name;
    return out;
}
