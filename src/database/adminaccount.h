#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The main administrator of a new database: user 1 "admin" in access group 1,
// linked to a staff member (a person, a participant row and an agreement in
// the staff scheme 10 from `today`), so the account is complete from the
// start. The password is stored only as the given Argon2id hash.
class AdminAccount
{
public:
    static inline const QString UserName = QStringLiteral("admin");

    static bool create(const QSqlDatabase &db, const QString &passwordHash, const QDate &today, QString *error);
};
