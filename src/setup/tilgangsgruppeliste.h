#pragma once

#include <QSqlDatabase>
#include <QString>

class SqlBetingelse;

// The list of access groups (d_Gruppe_Tilgang_Grupper) on the access-group
// screen, in the order they were made.
namespace Tilgangsgruppeliste {

// The list's query; "<hvor>" takes the condition.
QString grunnSql();

// Groups in the recycle bin are not listed.
void leggTil(SqlBetingelse &betingelse);

// The user accounts (not deleted) in the group, or -1 when the count
// failed (logged).
int antallBrukere(const QSqlDatabase &db, int gruppeId);

}
