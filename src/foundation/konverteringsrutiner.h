#pragma once

#include <QSqlRecord>
#include <QString>

// Routines of the administration tool's conversion to another database: one
// row at a time, from a record read on the source to a statement or a record
// of the target.

// The values part of an INSERT for `rad`, field by field in its order,
// separated by ", ". Text, date, time and date-time values are trimmed and
// quoted (a single quote doubled; a line break closes the quoted text and is
// written as ||ASCII_CHAR(13)||ASCII_CHAR(10)||); integers and booleans as
// written; decimals with "." as decimal mark; NULL as "null". Fields of any
// other type (binary data) are left out.
QString SqlVerdier(const QSqlRecord &rad);

// Copies every field of `kilde` from index `start` on into the field of the
// same name (in any letter case) of `mal`, when `mal` has one. True when at
// least one value was copied.
bool KopierFelt(const QSqlRecord &kilde, QSqlRecord &mal, int start = 0);
