#pragma once

#include "database/enginecatalog.h"

#include <QStringList>

// The differences between two engine catalogues, one line each: tables and
// views present in one only, columns (name, type, key, identity) in order,
// indexes (name, columns, uniqueness, partial or not) and view columns. Tables named in
// `ignore` are left out of both.
QStringList catalogDifferences(const EngineCatalog &got, const EngineCatalog &want, const QStringList &ignore = {});
