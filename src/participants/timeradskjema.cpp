/*
 * Looks up the StatusMerknad width of d_DeltakerTimer in the current schema description, giving 0
 * when the table or column is absent.
 */
#include "timeradskjema.h"

#include "database/schemadescription.h"

namespace Timeradskjema {

int merknadsbredde()
{
    const TableDef *tabell = SchemaDescription::current().table(QStringLiteral("d_DeltakerTimer"));
    const ColumnDef *kolonne = tabell ? tabell->column(QStringLiteral("StatusMerknad")) : nullptr;
    return kolonne ? kolonne->width : 0;
}

}
