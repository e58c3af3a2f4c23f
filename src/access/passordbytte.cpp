/*
 * Carries out a user's own password change. It reads the stored value for the user id, checks the
 * typed old password against it with PassordSjekk, and then validates the new one. Only then does
 * it store the new password's hash through PassordLagring. The first failing check decides the
 * returned message, so nothing is written unless every earlier step passed, and m_byttet turns
 * true only after a successful store.
 */
#include "passordbytte.h"

#include "passordlagring.h"
#include "passordregel.h"
#include "passordsjekk.h"

#include "foundation/logfile.h"
#include "foundation/sqlfeil.h"
#include "foundation/sqlparametre.h"

#include <QSqlQuery>

namespace {

// The stored value, or nothing when the user cannot be read.
std::optional<QString> lagretPassord(const QSqlDatabase &db, int brukerId)
{
    const QString tekst = QStringLiteral("SELECT Passord FROM d_Bruker WHERE Id = :id");
    QSqlQuery q(db);
    if (!SqlParametre(QVariantMap{{QStringLiteral(":id"), brukerId}}).kjor(q, tekst)) {
        loggSqlFeil(tekst, q.lastError());
        return std::nullopt;
    }
    // No row means the id matches no user, and bytt treats that like a read failure.
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

} // namespace

Passordbytte::Passordbytte(const QSqlDatabase &db, int brukerId, const QString &brukernavn)
    : m_db(db), m_brukerId(brukerId), m_brukernavn(brukernavn)
{
}

QString Passordbytte::bytt(const QString &gammelt, const QString &nytt, const QString &gjentatt)
{
    const std::optional<QString> lagret = lagretPassord(m_db, m_brukerId);
    if (!lagret)
        return QStringLiteral("Får ikke lest brukeren fra databasen. Passordet er ikke endret.");
    if (PassordSjekk::sjekk(gammelt, *lagret) == PassordSjekk::Utfall::Feil)
        return feilGammelt();
    if (nytt != gjentatt)
        return ikkeGjentatt();
    // The new password is compared with the typed old one, not with the stored value, which may be
    // a hash.
    if (nytt == gammelt)
        return likGammelt();
    if (!Passordregel::oppfylt(nytt))
        return Passordregel::brudd();
    if (!PassordLagring::lagre(m_db, m_brukerId, nytt))
        return QStringLiteral("Får ikke lagret det nye passordet. Passordet er ikke endret.");
    SkrivLogg(QStringLiteral("!MELDING! - Brukeren har endret passordet sitt"), 1);
    m_byttet = true;
    return {};
}
