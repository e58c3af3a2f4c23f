#include "columndef.h"

// Width is shown only for the text types, e.g. "Char(50)" but "Integer".
QString ColumnDef::typeText() const
{
    const QString t = columnTypeName(type);
    return columnTypeHasWidth(type) ? t + QStringLiteral("(%1)").arg(width) : t;
}
