/*
 * Runs each part of the catalogue of older forms against one schema, in a fixed order.
 */
#include "olderforms.h"
#include "schemadescription.h"

void addOlderForms(SchemaDescription &schema)
{
    addOlderDataTables(schema);
    addOlderDataTablesLtoZ(schema);
    addDroppedTables(schema);
    addOlderSystemTables(schema);
    addOlderViews(schema);
}
