#pragma once

#include "schemadescription.h"
#include "seedfile.h"

#include <QSqlDatabase>
#include <QVariant>

// Writes seed rows into their tables with bound values, converting each text
// by the column's type in the schema description.
class SeedLoader
{
public:
    SeedLoader(const QSqlDatabase &db, const SchemaDescription &schema) : m_db(db), m_schema(schema) {}

    // Every built-in seed file.
    bool loadBuiltIn(QString *error);
    bool load(const SeedFile &file, QString *error);

    // The value of a seed text for a column: NULL for the empty text; false
    // in *ok when the text does not fit the type.
    static QVariant value(const ColumnDef &column, const QString &text, bool *ok);

private:
    QSqlDatabase m_db;
    const SchemaDescription &m_schema;
};
