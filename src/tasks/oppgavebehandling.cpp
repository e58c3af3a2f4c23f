/*
 * Carries out the task-screen writes on d_Logg rows marked Oppgave for one logged-in user, over
 * the named database connection. Every statement binds its values through SqlParametre. Every time
 * stamp comes from naa, so a clock set with settKlokke fixes all of them. Handing over and
 * changing the organisation each run several statements inside a Transaksjon that is completed
 * only after the last one. A failure in any step goes through feil, which logs the error, shows it
 * and returns false.
 */
#include "oppgavebehandling.h"

#include "oppgaveregler.h"

#include "database/datasettbeskrivelse.h"
#include "shell/flytttilsoppel.h"

#include "foundation/datasett.h"
#include "foundation/logfile.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/sqlparametre.h"
#include "foundation/sqlvalue.h"
#include "foundation/tekstrutiner.h"
#include "foundation/transaksjon.h"

#include <QSqlError>
#include <QSqlQuery>

Oppgavebehandling::Oppgavebehandling(const QString &forbindelse, const Bruker &bruker)
    : m_forbindelse(forbindelse), m_bruker(bruker)
{
}

QSqlDatabase Oppgavebehandling::db() const
{
    // Passing false returns the named connection without trying to open it.
    return QSqlDatabase::database(m_forbindelse, false);
}

QDateTime Oppgavebehandling::naa() const
{
    return m_klokke ? m_klokke() : QDateTime::currentDateTime();
}

bool Oppgavebehandling::feil(const QString &hva, const QString &grunn) const
{
    // The log entry is written at level 1 first. The user then sees the fixed "nothing is saved"
    // sentence, with the reason on a new line.
    SkrivLogg(QStringLiteral("!FEIL! - ") + hva + QStringLiteral(": ") + grunn, 1);
    meldingstjeneste().visFeil(hva + QStringLiteral(". Ingenting er lagret.\n") + grunn);
    return false;
}

int Oppgavebehandling::nyOppgave()
{
    // One timestamp serves DatoReg, DatoEndret and DatoBehandles, so the three match exactly;
    // DatoFrist takes today's date from the same clock.
    const QVariant naa = SqlValue::timestamp(this->naa());
    const QVariant ja = SqlValue::logical(true);
    const QVariant nei = SqlValue::logical(false);
    QSqlQuery q(db());
    const QString sql = QStringLiteral(
        "INSERT INTO d_Logg (BrukerId, FraBrukerId, PersonId, FirmaId, DatoReg, DatoEndret, DatoFrist, DatoBehandles, "
        "Lest, Utfort, Oppgave, Tittel, Retning, TypeId, Privat, Flagg) "
        "VALUES (?, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING Id");
    // The values follow the column list in order. Owner and sender are both the user, and PersonId
    // and FirmaId are fixed at 0 in the SQL. Then come Lest true, Utfort false, Oppgave true, the
    // default title, direction and kind from Oppgaveregler, and Privat and Flagg false.
    if (!SqlParametre(QVariantList {m_bruker.id, m_bruker.id, naa, naa, SqlValue::date(this->naa().date()), naa, ja,
                                    nei, ja, Oppgaveregler::NyTittel, Oppgaveregler::NyRetning, Oppgaveregler::NyType,
                                    nei, nei})
             .kjor(q, sql)
        || !q.next()) {
        feil(QStringLiteral("Får ikke opprettet ny oppgave"), q.lastError().text());
        return 0;
    }
    // The Id comes from RETURNING. On failure the method returns 0, so 0 means no task was made.
    return q.value(0).toInt();
}

bool Oppgavebehandling::settStatus(int oppgaveId, Status status, bool verdi)
{
    QString sql;
    // The first two placeholders are shared by every status: the new value and DatoEndret.
    QVariantList verdier {SqlValue::logical(verdi), SqlValue::timestamp(naa())};
    switch (status) {
    case Status::Lest:
        sql = QStringLiteral("UPDATE d_Logg SET Lest = ?, DatoEndret = ? WHERE Id = ? AND Oppgave = TRUE");
        break;
    case Status::Viktig:
        sql = QStringLiteral("UPDATE d_Logg SET Flagg = ?, DatoEndret = ? WHERE Id = ? AND Oppgave = TRUE");
        break;
    case Status::Utfort:
        sql = QStringLiteral(
            "UPDATE d_Logg SET Utfort = ?, DatoEndret = ?, DatoBehandles = ? WHERE Id = ? AND Oppgave = TRUE");
        // DatoBehandles is stamped whether Utført is being set or cleared.
        verdier << SqlValue::timestamp(naa());
        break;
    }
    // The Id goes last, to match the WHERE placeholder in each statement.
    verdier << oppgaveId;
    QSqlQuery q(db());
    if (!SqlParametre(verdier).kjor(q, sql))
        return feil(QStringLiteral("Får ikke lagret oppgavens status"), q.lastError().text());
    // A statement that runs but touches no row, such as an unknown Id or a row that is not a task,
    // gives false without any message.
    return q.numRowsAffected() == 1;
}

QString Oppgavebehandling::fulltNavn(const QSqlDatabase &db, int brukerId)
{
    QSqlQuery q(db);
    const QString sql = QStringLiteral(
        "SELECT TRIM(COALESCE(TRIM(k.Fornavn), '') || ' ' || COALESCE(TRIM(k.Etternavn), '')), b.KortNavn, b.Brukernavn "
        "FROM d_Bruker b LEFT JOIN d_Deltaker d ON d.Id = b.KontaktId LEFT JOIN d_Kontakt k ON k.Id = d.KontaktId "
        "WHERE b.Id = ?");
    // An unknown user or a failing query gives an empty string, which overlatTil reports as a user
    // that does not exist.
    if (!SqlParametre(QVariantList {brukerId}).kjor(q, sql) || !q.next())
        return {};
    // Columns are tried in order of preference: the joined full name, then KortNavn, then
    // Brukernavn. With no contact the outer TRIM turns ' ' into an empty string, so the lookup
    // falls through to the next column.
    for (int i = 0; i < 3; ++i) {
        const QString navn = q.value(i).toString().trimmed();
        if (!navn.isEmpty())
            return navn;
    }
    return {};
}

bool Oppgavebehandling::overlatTil(int oppgaveId, int nyBrukerId)
{
    const QString hva = QStringLiteral("Får ikke overlatt oppgaven");
    const QSqlDatabase db = this->db();
    Transaksjon transaksjon(db);
    if (!transaksjon.aktiv())
        return feil(hva, transaksjon.feil());
    QSqlQuery q(db);
    if (!SqlParametre(QVariantList {oppgaveId})
             .kjor(q, QStringLiteral("SELECT BrukerId, Historikk FROM d_Logg WHERE Id = ? AND Oppgave = TRUE"))
        || !q.next())
        return feil(hva, q.lastError().isValid() ? q.lastError().text() : QStringLiteral("Oppgaven finnes ikke."));
    // Handing the task to its current owner returns true before anything is written.
    if (q.value(0).toInt() == nyBrukerId)
        return true;
    const QString historikk = q.value(1).toString();
    // finish releases the select before the name lookup and the update run on the same connection.
    q.finish();
    const QString navn = fulltNavn(db, nyBrukerId);
    if (navn.isEmpty())
        return feil(hva, QStringLiteral("Brukeren finnes ikke."));
    // HistorikkLinje builds the new history from the old text, the Overlatt line with the new
    // owner's name, the acting user's name and the current time.
    const QString ny = HistorikkLinje(historikk, Oppgaveregler::Overlatt + navn, m_bruker.navn, naa());
    QSqlQuery u(db);
    // Lest is cleared, so the new owner gets the task unread.
    if (!SqlParametre(QVariantList {nyBrukerId, ny, SqlValue::logical(false), SqlValue::timestamp(naa()), oppgaveId})
             .kjor(u, QStringLiteral(
                          "UPDATE d_Logg SET BrukerId = ?, Historikk = ?, Lest = ?, DatoEndret = ? WHERE Id = ?")))
        return feil(hva, u.lastError().text());
    if (!transaksjon.fullfor())
        return feil(hva, transaksjon.feil());
    return true;
}

bool Oppgavebehandling::settFirma(int oppgaveId, int firmaId)
{
    const QString hva = QStringLiteral("Får ikke lagret firmaet på oppgaven");
    const QSqlDatabase db = this->db();
    Transaksjon transaksjon(db);
    if (!transaksjon.aktiv())
        return feil(hva, transaksjon.feil());
    QSqlQuery q(db);
    // Negative Ids are stored as 0, the same as clearing.
    if (!SqlParametre(QVariantList {qMax(0, firmaId), oppgaveId})
             .kjor(q, QStringLiteral("UPDATE d_Logg SET FirmaId = ? WHERE Id = ? AND Oppgave = TRUE")))
        return feil(hva, q.lastError().text());
    // Only a real organisation prunes the person; clearing it with 0 keeps any related person.
    if (firmaId > 0) {
        // A person who does not belong to the organisation is let go.
        QSqlQuery k(db);
        // The contact is kept when its d_Kontakt.FirmaId is the new organisation. A task with no
        // contact (NULL or 0) is left alone.
        const QString sql = QStringLiteral(
            "UPDATE d_Logg SET KontaktId = 0 WHERE Id = ? AND COALESCE(KontaktId, 0) <> 0 "
            "AND KontaktId NOT IN (SELECT Id FROM d_Kontakt WHERE FirmaId = ?)");
        if (!SqlParametre(QVariantList {oppgaveId, firmaId}).kjor(k, sql))
            return feil(hva, k.lastError().text());
    }
    if (!transaksjon.fullfor())
        return feil(hva, transaksjon.feil());
    return true;
}

bool Oppgavebehandling::settPerson(int oppgaveId, int kontaktId)
{
    QSqlQuery q(db());
    if (!SqlParametre(QVariantList {qMax(0, kontaktId), oppgaveId})
             .kjor(q, QStringLiteral("UPDATE d_Logg SET KontaktId = ? WHERE Id = ? AND Oppgave = TRUE")))
        return feil(QStringLiteral("Får ikke lagret personen på oppgaven"), q.lastError().text());
    return true;
}

Datasettbeskrivelse Oppgavebehandling::slettedatasett()
{
    // The title is kept as the row's name in the bin, alongside the bin's own columns from Soppel.
    QList<Datasettkolonne> kolonner {{QStringLiteral("Tittel"), QStringLiteral("Tittel")}};
    kolonner << Soppel::soppelKolonner();
    return Datasettbeskrivelse(QStringLiteral("d_Logg"), kolonner);
}

bool Oppgavebehandling::slett(int oppgaveId)
{
    const Datasettbeskrivelse beskrivelse = slettedatasett();
    Datasett rad(m_forbindelse, beskrivelse.tabell(), QStringLiteral("Id"), beskrivelse.felter());
    rad.settLagring({m_bruker.id, true, false});
    // The row is read first so its title can name the bin entry; a missing row is reported as a
    // read failure.
    if (!rad.hent(oppgaveId))
        return feil(QStringLiteral("Får ikke lest oppgaven som skal slettes"), rad.feilmelding());
    // The result of FlyttTilSoppel is returned as it is. The deleter is the user's full name, and
    // the date is today's by the clock.
    return FlyttTilSoppel(rad, rad.verdi(QStringLiteral("Tittel")).toString(), Oppgaveregler::Soppelsted,
                          m_bruker.fulltNavn, naa().date());
}
