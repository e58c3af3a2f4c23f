#pragma once

#include "decimal4.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

// Values into and out of SQL so that both engines see and give the same.
//
// Into SQL (bind these; never build values into the statement text):
// dates, times and timestamps go in as ISO text, which SQLite stores as is
// and PostgreSQL converts to the column's type; money goes in as exact
// decimal text. An invalid date or time binds NULL.
//
// Out of SQL: SQLite gives dates as text and money as floating point,
// PostgreSQL gives QDate/QDateTime and exact decimal text; the readers accept
// both. NULL reads as false, the empty text, zero or an invalid date.
namespace SqlValue {

QVariant date(const QDate &d);
QVariant time(const QTime &t);
// Local time, whole seconds: "2014-03-09 08:15:02".
QVariant timestamp(const QDateTime &dt);
QVariant money(Decimal4 value);
QVariant logical(bool value);

QDate toDate(const QVariant &v);
QTime toTime(const QVariant &v);
QDateTime toTimestamp(const QVariant &v);
Decimal4 toMoney(const QVariant &v);
// A NULL Logical reads as whenNull (false unless a rule says otherwise).
bool toLogical(const QVariant &v, bool whenNull = false);
QString toText(const QVariant &v);

}
