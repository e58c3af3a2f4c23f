/*
 * Turns parsed seed texts into typed values by the schema's column types and inserts them row by
 * row with one prepared INSERT per table. Built-in loading reads each resource file through
 * SeedFile and stops at the first file, value or insert that fails, reporting it in Norwegian
 * through `error`.
 */
#include "seedloader.h"

#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>

QVariant SeedLoader::value(const ColumnDef &column, const QString &text, bool *ok)
{
    *ok = true;
    // The empty text is NULL for every type, so a seed file cannot hold an empty string.
    if (text.isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    switch (column.type) {
    case ColumnType::AutoInc:
    case ColumnType::Integer:
    case ColumnType::ShortInt:
        // toInt sets *ok to false for anything but a whole number, so "12.5" and "abc" are
        // refused.
        return text.toInt(ok);
    case ColumnType::Logical:
        *ok = text == QLatin1String("true") || text == QLatin1String("false");
        return SqlValue::logical(text == QLatin1String("true"));
    case ColumnType::Double:
        return text.toDouble(ok);
    case ColumnType::Money: {
        const auto d = Decimal4::parse(text);
        *ok = d.has_value() && !text.contains(QLatin1Char(','));
        return SqlValue::money(d.value_or(Decimal4()));
    }
    case ColumnType::Date: {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        *ok = d.isValid();
        return SqlValue::date(d);
    }
    case ColumnType::Time: {
        const QTime t = QTime::fromString(text, Qt::ISODate);
        *ok = t.isValid();
        return SqlValue::time(t);
    }
    case ColumnType::Timestamp: {
        const QDateTime dt = SqlValue::toTimestamp(text);
        *ok = dt.isValid();
        return SqlValue::timestamp(dt);
    }
    case ColumnType::Char:
    case ColumnType::CIChar:
    case ColumnType::VarChar:
        *ok = text.size() <= column.width;
        return text;
    case ColumnType::Memo:
        return text;
    case ColumnType::Blob:
        // Binary content (a document in our format) is written "base64:...".
        if (text.startsWith(QLatin1String("base64:"))) {
            const auto bytes = QByteArray::fromBase64Encoding(text.mid(7).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            *ok = bool(bytes);
            return *bytes;
        }
        // Without the prefix, the text itself is stored as UTF-8 bytes.
        return text.toUtf8();
    }
    *ok = false;
    return {};
}

// Every seed column must exist in the table's description. The spelling of the names put into the
// SQL comes from the description, not from the file.
bool SeedLoader::load(const SeedFile &file, QString *error)
{
    const TableDef *table = m_schema.table(file.table);
    if (!table) {
        *error = QStringLiteral("Startdata for ukjent tabell %1.").arg(file.table);
        return false;
    }
    QList<const ColumnDef *> columns;
    QStringList names;
    for (const QString &name : file.columns) {
        const ColumnDef *c = table->column(name);
        if (!c) {
            *error = QStringLiteral("Startdata for %1 nevner ukjent kolonne %2.").arg(table->name, name);
            return false;
        }
        columns << c;
        names << c->name;
    }
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    // Names come from the schema description only.
    QSqlQuery q(m_db);
    // One statement is prepared per file and reused for every row, rebinding all positions each
    // time.
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table->name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))))) {
        *error = QStringLiteral("Kan ikke legge inn startdata i %1: %2").arg(table->name, q.lastError().text());
        return false;
    }
    for (const QStringList &row : file.rows) {
        // parse guarantees every row has as many fields as there are columns, so position i always
        // has a ColumnDef.
        for (int i = 0; i < row.size(); ++i) {
            bool ok = false;
            const QVariant v = value(*columns.at(i), row.at(i), &ok);
            // Loading stops at the first bad value or failed insert. Rows already inserted are not
            // removed here.
            if (!ok) {
                *error = QStringLiteral("Ugyldig verdi «%1» for %2.%3 i startdata.").arg(row.at(i), table->name, columns.at(i)->name);
                return false;
            }
            q.bindValue(i, v);
        }
        if (!q.exec()) {
            *error = QStringLiteral("Kan ikke legge inn startdata i %1: %2").arg(table->name, q.lastError().text());
            return false;
        }
    }
    return true;
}

// Having no built-in files is an error, because a new database would otherwise start empty. Files
// load in the name order builtInFiles returns.
bool SeedLoader::loadBuiltIn(QString *error)
{
    const QStringList files = SeedFile::builtInFiles();
    if (files.isEmpty()) {
        *error = QStringLiteral("Programmet mangler startdataene sine.");
        return false;
    }
    for (const QString &path : files) {
        const auto file = SeedFile::read(path, error);
        if (!file || !load(*file, error))
            return false;
    }
    return true;
}
