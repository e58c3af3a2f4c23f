#pragma once

#include "datasettfelt.h"
#include "dbengine.h"

#include <QString>
#include <QVariantList>

// The condition that a column still holds the value a dataset read from it
// (DatasettFelt::gammel), for the WHERE of an UPDATE that must not overwrite
// another workstation's change. NULL counts as a value (PostgreSQL IS NOT
// DISTINCT FROM, SQLite IS). A Logisk NULL reads as false, so it is compared
// so too; dates and times are compared as what they stand for, not as the
// text SQLite happens to hold, to whole seconds. The value to bind is added
// to `verdier`.
QString uendretBetingelse(const DatasettFelt &felt, DbEngine engine, QVariantList *verdier);
