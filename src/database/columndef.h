#pragma once

#include "columntype.h"

#include <QString>

// One column of a table in the schema description.
struct ColumnDef
{
    QString name;
    ColumnType type = ColumnType::Integer;
    int width = 0;          // Char, CIChar, VarChar
    bool key = false;       // primary key (always so for AutoInc)
    QString since;          // version it appeared in; empty = always there
    QString until;          // version it went away in (or changed form); empty = still there
    QString formerName;     // the name the column had before this form (a renamed column)
    // Personal or secret content (identity numbers, health, journal text,
    // passwords): change records show the value masked.
    bool sensitive = false;

    bool isKey() const { return key || type == ColumnType::AutoInc; }
    // "Char(50)", "Integer" ...
    QString typeText() const;
};
