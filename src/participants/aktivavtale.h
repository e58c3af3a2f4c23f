#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class SqlBetingelse;

// The one rule for "active on a day", used by the participant list, the
// overview and the reports: the agreement has started on or before the day,
// has no end date or ends on or after it (the last day counts), and the
// participant's Aktiv flag is not false (NULL counts as active).
namespace AktivAvtale {

// The agreement's period covers the day.
bool periodeDekker(const QDate &fra, const QDate &til, const QDate &dag);
// The whole rule: the period covers the day and the participant is active.
bool erAktiv(const QDate &fra, const QDate &til, const QVariant &deltakerAktiv, const QDate &dag);

// The same rules as SQL conditions on the agreement alias `a` and the
// participant alias `d`. `dagFra` and `dagTil` are two placeholders (or
// expressions such as "vt_idag()") that both stand for the day; two, because
// a placeholder is not used twice in one statement.
QString periodeSql(const QString &a, const QString &dagFra, const QString &dagTil);
QString sql(const QString &a, const QString &d, const QString &dagFra, const QString &dagTil);
// Only the participant's part: Aktiv not false.
QString deltakerSql(const QString &d);

// Adds the whole rule to a list's condition with the day bound.
void leggTil(SqlBetingelse &betingelse, const QString &a, const QString &d, const QDate &dag);

}
