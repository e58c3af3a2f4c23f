#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// TellEgenmeldinger: the participant's self-certifications (type 1, not
// deleted) whose last day is on or after `dag` moved back `maneder` months.
// A notice without a last day is not counted. -1 on a database error (the
// message goes to *feil).
int TellEgenmeldinger(const QSqlDatabase &db, int deltakerId, int maneder, const QDate &dag, QString *feil = nullptr);
