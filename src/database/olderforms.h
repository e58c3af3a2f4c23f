#pragma once

class SchemaDescription;

// The parts of the catalogue of older forms, one per file; addOlderForms
// (schemadescription.h) runs them all.
void addOlderDataTables(SchemaDescription &schema);
void addOlderDataTablesLtoZ(SchemaDescription &schema);
void addDroppedTables(SchemaDescription &schema);
void addOlderSystemTables(SchemaDescription &schema);
void addOlderViews(SchemaDescription &schema);
