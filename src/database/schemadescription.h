#pragma once

#include "tabledef.h"
#include "viewdef.h"

#include <QList>
#include <QString>

// The one description of the database: every data table ("d_"), system
// table ("s_") and view, with columns, types, widths and indexes. New
// databases are created from it (DdlGenerator); the upgrade reads from it
// how the schema looked at an older version.
//
// full() holds every form a table, column, index or view has had, each with
// the versions between which it existed; at(version) picks those that exist
// at one version. Forms from before the current version are added by the
// catalogue of older forms (addOlderForms), so at(version) creates a database
// exactly as it looked at any version the upgrade knows.
class SchemaDescription
{
public:
    QList<TableDef> tables;
    QList<ViewDef> views;

    // Every version's forms.
    static const SchemaDescription &full();
    // The schema at a version: only what exists then, columns in order.
    SchemaDescription at(const QString &version) const;
    // The schema the program requires (SchemaVersion::Current).
    static const SchemaDescription &current();

    // Looked up without regard to letter case.
    const TableDef *table(const QString &name) const;
    const ViewDef *view(const QString &name) const;
    // Tables with the soft-delete columns (the recycle bin's sources).
    QStringList softDeleteTables() const;
};

// The parts of the description, one per file.
void addDataTables(SchemaDescription &schema);
void addDataTablesLtoZ(SchemaDescription &schema);
void addSystemTables(SchemaDescription &schema);
void addViews(SchemaDescription &schema);
// The forms of older versions, kept apart from the current description:
// when each table, column, index and view appeared, and what it looked like
// before it changed or went away.
void addOlderForms(SchemaDescription &schema);
