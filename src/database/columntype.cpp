/*
 * Gives the schema types their product names and tells which types carry a width;
 * ColumnDef::typeText and ColumnConversion rely on both.
 */
#include "columntype.h"

QString columnTypeName(ColumnType type)
{
    switch (type) {
    case ColumnType::AutoInc: return QStringLiteral("AutoInc");
    case ColumnType::Integer: return QStringLiteral("Integer");
    case ColumnType::ShortInt: return QStringLiteral("ShortInt");
    case ColumnType::Logical: return QStringLiteral("Logical");
    case ColumnType::Date: return QStringLiteral("Date");
    case ColumnType::Time: return QStringLiteral("Time");
    case ColumnType::Timestamp: return QStringLiteral("Timestamp");
    case ColumnType::Double: return QStringLiteral("Double");
    case ColumnType::Money: return QStringLiteral("Money");
    case ColumnType::Char: return QStringLiteral("Char");
    case ColumnType::CIChar: return QStringLiteral("CIChar");
    case ColumnType::VarChar: return QStringLiteral("VarChar");
    case ColumnType::Memo: return QStringLiteral("Memo");
    case ColumnType::Blob: return QStringLiteral("Blob");
    }
    // Only a value outside the enumeration gets an empty name.
    return {};
}

bool columnTypeHasWidth(ColumnType type)
{
    // Memo is text but carries no width, so ColumnConversion never cuts it to one.
    return type == ColumnType::Char || type == ColumnType::CIChar || type == ColumnType::VarChar;
}
