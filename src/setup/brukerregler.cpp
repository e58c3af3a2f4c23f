/*
 * Checks a user row before it is saved. The login name must be free; the main administrator and
 * the logged-in user may not be blocked or deleted; a new password must meet the rule and hash. It
 * also counts and clears logins and looks up the linked staff member. Problems come back as
 * Norwegian text, where an empty string means the check passed. kontroller runs the name and block
 * checks against a Datasett's new and old values.
 */
#include "brukerregler.h"

#include "brukerliste.h"

#include "access/passordregel.h"
#include "access/passordsjekk.h"

#include "foundation/datasett.h"
#include "foundation/passwordhash.h"
#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"
#include "foundation/sqlparametre.h"
#include "foundation/sqlvalue.h"

#include <QSqlQuery>

namespace Brukerregler {

namespace {

// Runs tekst with named values. On failure it logs and returns nullopt.
std::optional<QSqlQuery> kjor(const QSqlDatabase &db, const QString &tekst, const QVariantMap &verdier)
{
    QSqlQuery q(db);
    if (!SqlParametre(verdier).kjor(q, tekst)) {
        loggSqlFeil(tekst, q.lastError());
        return std::nullopt;
    }
    return q;
}

}

QString navnFeil(const QSqlDatabase &db, int brukerId, const QString &navn)
{
    // A blank name is not checked for clashes here.
    if (navn.trimmed().isEmpty())
        return {};
    // Every name is compared here, not in SQL: the login's comparison
    // (any script's letter case, blanks around) is the one that counts.
    const QString tekst = QStringLiteral("SELECT Id, Brukernavn, Deleted FROM d_Bruker WHERE Id <> :id");
    // Every other user row is read, including deleted ones, so a name held in the recycle bin also
    // counts as taken.
    std::optional<QSqlQuery> q = kjor(db, tekst, {{QStringLiteral(":id"), brukerId}});
    // A failed lookup returns a message, so the name is never treated as free on error.
    if (!q)
        return QStringLiteral("Kan ikke sjekke om brukernavnet er ledig.");
    while (q->next()) {
        if (!PassordSjekk::sammeBrukernavn(navn, q->value(1).toString()))
            continue;
        // The first match decides. If that user is in the recycle bin, NavnISoppel is added after
        // NavnIBruk.
        return SqlValue::toLogical(q->value(2)) ? NavnIBruk + NavnISoppel : NavnIBruk;
    }
    return {};
}

QString sperreFeil(int brukerId, int innloggetId)
{
    // The main administrator check comes before the self check, so it wins when both apply.
    if (brukerId == Hovedadministrator)
        return SperreHovedadministrator;
    if (brukerId == innloggetId)
        return SperreSegSelv;
    return {};
}

QString sletteFeil(int brukerId, int innloggetId)
{
    if (brukerId == Hovedadministrator)
        return SletteHovedadministrator;
    if (brukerId == innloggetId)
        return SletteSegSelv;
    return {};
}

// Returns the hash of an acceptable password. On failure it writes the reason to *feil, so callers
// must pass a pointer.
std::optional<QString> nyttPassord(const QString &skrevet, QString *feil)
{
    if (!Passordregel::oppfylt(skrevet)) {
        *feil = Passordregel::brudd();
        return std::nullopt;
    }
    const QString hash = PasswordHash::lag(skrevet);
    // An empty hash counts as failure.
    if (hash.isEmpty()) {
        *feil = QStringLiteral("Får ikke lagd passordet. Prøv igjen.");
        return std::nullopt;
    }
    return hash;
}

QString kontroller(const QSqlDatabase &db, const Datasett &bruker, int innloggetId)
{
    // A new row uses id 0, so navnFeil compares the name against every stored user.
    const int id = bruker.tilstand() == Datasett::Tilstand::SettInn ? 0 : bruker.nokkel().toInt();
    const QString navn = PostVerdi::tekst(bruker.verdi(QStringLiteral("Brukernavn")));
    // The name is checked only when it changed or the row is new.
    if (navn != PostVerdi::tekst(bruker.gammelVerdi(QStringLiteral("Brukernavn")))
        || bruker.tilstand() == Datasett::Tilstand::SettInn) {
        const QString feil = navnFeil(db, id, navn);
        if (!feil.isEmpty())
            return feil;
    }
    // Only a change from not blocked to blocked is checked, and only when the row has a Sperret
    // field.
    if (bruker.harFelt(QStringLiteral("Sperret")) && SqlValue::toLogical(bruker.verdi(QStringLiteral("Sperret")))
        && !SqlValue::toLogical(bruker.gammelVerdi(QStringLiteral("Sperret"))))
        return sperreFeil(id, innloggetId);
    return {};
}

int antallPalogginger(const QSqlDatabase &db, int brukerId)
{
    const QString tekst = QStringLiteral("SELECT COUNT(Id) AS AntLogin FROM d_BrukerLogg WHERE BrukerId = :id AND Handling = 1");
    std::optional<QSqlQuery> q = kjor(db, tekst, {{QStringLiteral(":id"), brukerId}});
    // A failed query counts as 0 logins.
    return q && q->next() ? q->value(0).toInt() : 0;
}

void nullstillPalogginger(const QSqlDatabase &db, int brukerId)
{
    // The result is dropped; a failure is only logged.
    kjor(db, QStringLiteral("DELETE FROM d_BrukerLogg WHERE BrukerId = :id AND Handling = 1"), {{QStringLiteral(":id"), brukerId}});
}

QString ansattNavn(const QSqlDatabase &db, int deltakerId)
{
    // An id of 0 or below gives an empty name without a query.
    if (deltakerId <= 0)
        return {};
    const QString tekst = QStringLiteral("SELECT k.Fornavn, k.Etternavn FROM d_Deltaker d JOIN d_Kontakt k ON k.Id = d.KontaktId "
                                         "WHERE d.Id = :id");
    std::optional<QSqlQuery> q = kjor(db, tekst, {{QStringLiteral(":id"), deltakerId}});
    if (!q || !q->next())
        return {};
    // Each part is trimmed and the whole trimmed again, so a blank first name gives just the last
    // name.
    return (q->value(0).toString().trimmed() + QLatin1Char(' ') + q->value(1).toString().trimmed()).trimmed();
}

bool gyldigAnsatt(const QSqlDatabase &db, int deltakerId)
{
    if (deltakerId <= 0)
        return false;
    // Reuses the list's staff test with :id in place of the column, so both places judge a link
    // the same way.
    const QString enkel = QStringLiteral("SELECT CASE WHEN ") + Brukerliste::gyldigAnsattSql(QStringLiteral(":id"))
        + QStringLiteral(" THEN 1 ELSE 0 END");
    std::optional<QSqlQuery> q = kjor(db, enkel, {{QStringLiteral(":id"), deltakerId}});
    // True only when the query ran and returned 1.
    return q && q->next() && q->value(0).toInt() == 1;
}

}
