#pragma once

#include <QString>
#include <QStringList>

class SqlBetingelse;

// The users list ("Brukere"): the login names with, decided in the same
// query, whether each user is incomplete (Ufullstendig 1). A user is
// complete with a login name, not blocked, and linked to a staff member
// who is not in the recycle bin and has a live agreement in scheme 10
// (staff outside the measures).
namespace Brukerliste {

// The list's query; "<hvor>" takes the condition.
QString grunnSql();

// Users in the recycle bin are never listed; a search (the text is matched
// by the list's search columns) leaves out the hidden ones as well.
void leggTil(SqlBetingelse &betingelse, const QString &sokeTekst);

// The columns the search box matches.
QStringList sokekolonner();

// The condition "the staff member `kontaktIdUttrykk` points at is a valid
// link": a live participant with a live scheme-10 agreement.
QString gyldigAnsattSql(const QString &kontaktIdUttrykk);

}
