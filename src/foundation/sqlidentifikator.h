#pragma once

#include <QString>

// Table and column names are the only pieces of SQL text built at run time;
// they must be plain identifiers so no text from elsewhere can change a statement.
class SqlIdentifikator
{
public:
    // A letter or underscore followed by letters, digits or underscores (ASCII).
    static bool gyldig(const QString &navn);
};
