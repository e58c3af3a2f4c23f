#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

class Datasett;

// The rules a user row is kept to, wherever it is edited: a login name
// nobody else has (compared as the login compares names), a new password
// that passes the password rule, and the main administrator (user 1) and
// the logged-in user never blocked or deleted through these screens.
namespace Brukerregler {

constexpr int Hovedadministrator = 1;

inline const QString NavnIBruk = QStringLiteral("Brukernavnet er allerede i bruk.");
inline const QString NavnISoppel = QStringLiteral(" Brukeren som har det, ligger i søppelbøtta.");
inline const QString SletteHovedadministrator =
    QStringLiteral("Du kan ikke slette hovedadministrator i Vekra Tiltak, kun endre brukerinfo!");
inline const QString SperreHovedadministrator = QStringLiteral("Hovedadministrator kan ikke sperres.");
inline const QString SletteSegSelv = QStringLiteral("Du kan ikke slette din egen bruker.");
inline const QString SperreSegSelv = QStringLiteral("Du kan ikke sperre din egen bruker.");

// Why `navn` cannot be the login name of user `brukerId` (0 for a new
// row): another user, also one in the recycle bin, has it ignoring letter
// case and blanks around it. Empty when it is free or empty.
QString navnFeil(const QSqlDatabase &db, int brukerId, const QString &navn);

// Why the user cannot be blocked, or deleted, by the logged-in user; empty
// when nothing stands in the way.
QString sperreFeil(int brukerId, int innloggetId);
QString sletteFeil(int brukerId, int innloggetId);

// A password typed for a user: its hash to store, or the rule it breaks in
// *feil (and nothing).
std::optional<QString> nyttPassord(const QString &skrevet, QString *feil);

// The check a user row's dataset runs before each save (Datasett::settKontroll):
// the name when it changed, the block when it was set.
QString kontroller(const QSqlDatabase &db, const Datasett &bruker, int innloggetId);

// Number of logins recorded for the user; 0 on any error.
int antallPalogginger(const QSqlDatabase &db, int brukerId);
// Forgets them; an error is ignored (logged).
void nullstillPalogginger(const QSqlDatabase &db, int brukerId);

// The staff member's name ("Fornavn Etternavn") of a d_Deltaker row;
// empty when there is none.
QString ansattNavn(const QSqlDatabase &db, int deltakerId);
// The staff member is a valid link (Brukerliste::gyldigAnsattSql).
bool gyldigAnsatt(const QSqlDatabase &db, int deltakerId);

}
