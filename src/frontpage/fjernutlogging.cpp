/*
 * Places a close request for another user after two checks, and turns each outcome into the user's
 * message. loggUt() first counts the user's active requests, then asks InnloggetStatus, and
 * inserts only when none is active and the user is logged in. Every query failure is logged and
 * becomes Feil.
 */
#include "fjernutlogging.h"

#include "shell/innloggetstatus.h"

#include "foundation/sqlfeil.h"
#include "foundation/sqlparametre.h"
#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString AktivSql = QStringLiteral(
    "SELECT COUNT(*) FROM d_SystemAvslutt WHERE AvsluttBrukerId = :bruker AND Aktiv = TRUE");
const QString LeggTilSql = QStringLiteral(
    "INSERT INTO d_SystemAvslutt (Aktiv, Dato, BrukerId, AvsluttBrukerId, Beskjed) "
    "VALUES (TRUE, :dato, :fra, :bruker, :beskjed)");

}

FjernUtlogging::FjernUtlogging(const QSqlDatabase &db, int egenBrukerId, const QString &egetNavn)
    : m_db(db), m_egenBrukerId(egenBrukerId), m_egetNavn(egetNavn)
{
}

FjernUtlogging::Utfall FjernUtlogging::loggUt(int brukerId, const QDateTime &naa) const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // A failed statement and a missing result row both end as Feil, with the query's last error
    // logged.
    if (!SqlParametre(QVariantMap {{QStringLiteral(":bruker"), brukerId}}).kjor(q, AktivSql) || !q.next()) {
        loggSqlFeil(AktivSql, q.lastError());
        return Utfall::Feil;
    }
    // Any active row for the user blocks a new one, no matter who created it.
    if (q.value(0).toInt() > 0)
        return Utfall::AlleredeAktiv;
    // nullopt means the status could not be read, which is told apart from false, a user who is
    // simply not logged in.
    const std::optional<bool> innlogget = InnloggetStatus::erInnlogget(m_db, brukerId, naa);
    if (!innlogget)
        return Utfall::Feil;
    if (!*innlogget)
        return Utfall::IkkeInnlogget;

    QSqlQuery inn(m_db);
    const QVariantMap verdier {
        {QStringLiteral(":dato"), SqlValue::timestamp(naa)},
        {QStringLiteral(":fra"), m_egenBrukerId},
        {QStringLiteral(":bruker"), brukerId},
        {QStringLiteral(":beskjed"),
         (m_egetNavn + QStringLiteral(" har aktivert programavslutting for brukerid: ") + QString::number(brukerId)).left(250)}};
    if (!SqlParametre(verdier).kjor(inn, LeggTilSql)) {
        loggSqlFeil(LeggTilSql, inn.lastError());
        return Utfall::Feil;
    }
    return Utfall::LagtTil;
}

QString FjernUtlogging::melding(Utfall utfall)
{
    // Feil, and any value that matches no case, falls through to the retry text after the switch.
    switch (utfall) {
    case Utfall::LagtTil:
        return QStringLiteral("Melding om avslutting av Vekra Tiltak er lagt til brukeren. Det kan gå opptil en par "
                              "minutter før brukeren er logget ut av programmet!");
    case Utfall::AlleredeAktiv:
        return QStringLiteral("Det ligger allerede en aktiv avslutting inne på denne brukeren!");
    case Utfall::IkkeInnlogget:
        return QStringLiteral("Brukeren er ikke logget inn.");
    case Utfall::Feil:
        break;
    }
    return QStringLiteral("Meldingen om avslutting kunne ikke legges inn. Prøv igjen senere.");
}
