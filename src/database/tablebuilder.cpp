/*
 * Fills one TableDef through chained calls. Each column method appends a ColumnDef and returns the
 * builder. key(), sensitive(), since() and until() change whichever column was appended last, so
 * each must follow the column it belongs to. build() returns a copy, so the builder can still be
 * used after it.
 */
#include "tablebuilder.h"

TableBuilder::TableBuilder(const QString &name)
{
    m_table.name = name;
}

// Width stays 0 unless the caller passes one, which the three text methods and softDelete() do.
TableBuilder &TableBuilder::add(const QString &name, ColumnType type, int width)
{
    ColumnDef c;
    c.name = name;
    c.type = type;
    c.width = width;
    m_table.columns.append(c);
    return *this;
}

TableBuilder &TableBuilder::autoInc(const QString &name) { return add(name, ColumnType::AutoInc); }
TableBuilder &TableBuilder::integer(const QString &name) { return add(name, ColumnType::Integer); }
TableBuilder &TableBuilder::shortInt(const QString &name) { return add(name, ColumnType::ShortInt); }
TableBuilder &TableBuilder::logical(const QString &name) { return add(name, ColumnType::Logical); }
TableBuilder &TableBuilder::date(const QString &name) { return add(name, ColumnType::Date); }
TableBuilder &TableBuilder::time(const QString &name) { return add(name, ColumnType::Time); }
TableBuilder &TableBuilder::timestamp(const QString &name) { return add(name, ColumnType::Timestamp); }
TableBuilder &TableBuilder::dbl(const QString &name) { return add(name, ColumnType::Double); }
TableBuilder &TableBuilder::money(const QString &name) { return add(name, ColumnType::Money); }
TableBuilder &TableBuilder::chr(const QString &name, int width) { return add(name, ColumnType::Char, width); }
TableBuilder &TableBuilder::ciChar(const QString &name, int width) { return add(name, ColumnType::CIChar, width); }
TableBuilder &TableBuilder::varChar(const QString &name, int width) { return add(name, ColumnType::VarChar, width); }
TableBuilder &TableBuilder::memo(const QString &name) { return add(name, ColumnType::Memo); }
TableBuilder &TableBuilder::blob(const QString &name) { return add(name, ColumnType::Blob); }

// Names are converted from UTF-8 and added in list order; an empty list adds nothing.
TableBuilder &TableBuilder::integers(std::initializer_list<const char *> names)
{
    for (const char *n : names)
        integer(QString::fromUtf8(n));
    return *this;
}

TableBuilder &TableBuilder::logicals(std::initializer_list<const char *> names)
{
    for (const char *n : names)
        logical(QString::fromUtf8(n));
    return *this;
}

TableBuilder &TableBuilder::doubles(std::initializer_list<const char *> names)
{
    for (const char *n : names)
        dbl(QString::fromUtf8(n));
    return *this;
}

TableBuilder &TableBuilder::key()
{
    // Requires at least one column, since last() on an empty QList is undefined.
    m_table.columns.last().key = true;
    return *this;
}

TableBuilder &TableBuilder::sensitive()
{
    m_table.columns.last().sensitive = true;
    return *this;
}

TableBuilder &TableBuilder::since(const QString &version)
{
    m_table.columns.last().since = version;
    return *this;
}

TableBuilder &TableBuilder::until(const QString &version)
{
    m_table.columns.last().until = version;
    return *this;
}

// The five columns are appended in a fixed order, so a since() or key() that follows softDelete()
// applies to DeletedFrom alone.
TableBuilder &TableBuilder::softDelete(ColumnType byNameType, int byNameWidth, ColumnType fromType, int fromWidth)
{
    logical(QStringLiteral("Deleted"));
    add(QStringLiteral("DeletedBy"), byNameType, byNameWidth);
    date(QStringLiteral("DeletedDate"));
    add(QStringLiteral("DeletedName"), byNameType, byNameWidth);
    add(QStringLiteral("DeletedFrom"), fromType, fromWidth);
    return *this;
}

TableBuilder &TableBuilder::index(const QString &tag, const QString &column)
{
    // The braces fill IndexDef's members in declaration order, and the members not given keep
    // their defaults.
    m_table.indexes.append({tag, column, false, {}, {}});
    return *this;
}

TableBuilder &TableBuilder::uniqueIndex(const QString &tag, const QString &column)
{
    m_table.indexes.append({tag, column, true, {}, {}});
    return *this;
}

TableBuilder &TableBuilder::uniqueIndex(const QString &tag, const QStringList &columns)
{
    // The first name fills the single-column member and the rest go to the seventh member. For
    // example, {"A","B","C"} gives A there and B, C after it, and an empty list gives an empty
    // column name.
    m_table.indexes.append({tag, columns.value(0), true, {}, {}, {}, columns.mid(1)});
    return *this;
}

TableBuilder &TableBuilder::uniqueIndexWhere(const QString &tag, const QString &column, const QString &where)
{
    m_table.indexes.append({tag, column, true, {}, {}, where});
    return *this;
}

TableBuilder &TableBuilder::tableSince(const QString &version)
{
    m_table.since = version;
    return *this;
}

TableBuilder &TableBuilder::tableUntil(const QString &version)
{
    m_table.until = version;
    return *this;
}
