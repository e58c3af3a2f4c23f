#pragma once

#include "columndef.h"
#include "foundation/dbengine.h"

#include <QString>

// How a column's values are carried into a new form of the column when the
// upgrade rebuilds a table: the SQL expression over the old column, in the
// engine's own dialect, that gives a value of the new type.
//
// The conversions never fail on a value: text that is no whole number
// becomes NULL in an integer column, text longer than the new width is cut.
// lossCondition() gives the condition that finds the rows where that
// happens, so the upgrade can report them before it copies.
class ColumnConversion
{
public:
    enum class Kind { Integer, Logical, Real, Text, Date, Time, Timestamp, Blob, Unknown };

    // A type as EngineCatalog reports it ("VARCHAR(50)", "character varying(50)", "integer" ...).
    struct LiveType
    {
        Kind kind = Kind::Unknown;
        int width = 0;   // Text: 0 = unbounded
        QString text;
    };

    explicit ColumnConversion(DbEngine engine) : m_engine(engine) {}

    static LiveType parse(const QString &catalogType);
    static Kind kindOf(ColumnType type);

    // The expression that turns `source` (an SQL expression of the live
    // type) into the target column's type. False when no sound conversion
    // exists; *error says which.
    bool expression(const LiveType &from, const ColumnDef &to, const QString &source, QString *out, QString *error) const;

    // A condition true for the rows whose value the conversion cuts or
    // empties; empty when it keeps every value.
    QString lossCondition(const LiveType &from, const ColumnDef &to, const QString &source) const;

private:
    QString sqlType(const ColumnDef &c) const;
    QString wholeNumberTest(const QString &text) const;

    DbEngine m_engine;
};
