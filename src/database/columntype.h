#pragma once

#include <QString>

// Column types of the schema description (the product's own type names).
// Their form per engine is DdlGenerator's business.
enum class ColumnType {
    AutoInc,   // 32-bit key filled on insert; never reused
    Integer,
    ShortInt,
    Logical,   // NULL reads as false unless a rule says otherwise
    Date,
    Time,
    Timestamp,
    Double,
    Money,     // fixed point, four decimals (Decimal4)
    Char,      // text of up to width characters
    CIChar,    // as Char, compared without regard to letter case
    VarChar,
    Memo,      // long text
    Blob,      // bytes (rich-text documents)
};

// The product's name of a type: "Integer", "Char" ...
QString columnTypeName(ColumnType type);
// Char, CIChar and VarChar carry a width.
bool columnTypeHasWidth(ColumnType type);
