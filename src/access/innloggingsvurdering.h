#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>

// Decides a login from the rows of the login query, the typed user name and
// the typed password. Unknown names, wrong passwords and blocked or deleted
// users all give the same answer, in about the same time.
namespace InnloggingsVurdering {

enum class Utfall {
    Feil,
    Ok,
    OkMaaHashes // right password stored in the old plain form: store its hash now
};

struct Resultat
{
    Utfall utfall = Utfall::Feil;
    QSqlRecord bruker; // the user's row when the login is accepted
};

// Among several names that differ only in letter case, the one typed exactly
// wins, else the first in row order; the password is checked against that one only.
Resultat vurder(const QList<QSqlRecord> &rader, const QString &brukernavn, const QString &passord);

}
