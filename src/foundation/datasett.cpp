/*
 * Implements the one-row dataset. It reads a row by key or as a table's only row, and tracks each
 * field's value before (gammel) and during (ny) an edit. It writes the edit back as an UPDATE or
 * an INSERT with bound values. rediger, settInn and settVerdi put it into a pending state; post
 * runs the optional check and hands off to oppdater or leggTil; avbryt drops the edit. Keyed
 * updates go through oppdaterPaNokkel, which refuses rows changed meanwhile and can wrap the write
 * and its save record in one transaction. Every failure passes through feil, which keeps the
 * message for feilmelding and returns false.
 */
#include "datasett.h"

#include "lagrekonflikt.h"
#include "lagringsspor.h"
#include "logfile.h"
#include "secretmask.h"
#include "sqlparametre.h"
#include "sqlidentifikator.h"
#include "transaksjon.h"
#include "uendretbetingelse.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <optional>

namespace {

// This is the column name of the recycle-bin flag. When a field of this name is loaded, keyed
// updates also guard its old value.
const QString Deleted = QStringLiteral("Deleted");

// The driver's own database text is preferred; Qt's combined error text is used only when that
// text is blank.
QString databasensMelding(const QSqlError &error)
{
    const QString tekst = error.databaseText().trimmed();
    return tekst.isEmpty() ? error.text().trimmed() : tekst;
}

// Types a row without key is recognised by; floating point, timestamps and
// large objects do not compare reliably across the engines.
bool sammenlignbar(FeltType type)
{
    // In oppdater, only columns of these types become WHERE conditions for a keyless row; fields
    // of other types are left out of the match.
    return type == FeltType::Tekst || type == FeltType::Heltall || type == FeltType::Dato;
}

} // namespace

Datasett::Datasett(const QString &forbindelse, const QString &tabell, const QString &nokkelkolonne,
                   const QList<DatasettFelt> &felter, QObject *parent)
    : QObject(parent), m_forbindelse(forbindelse), m_tabell(tabell), m_nokkelkolonne(nokkelkolonne), m_felter(felter)
{
    // The key column is looked up case-insensitively. An integer key field is added at the front
    // only when no field matches, so hent and leggTil can always find it.
    if (!m_nokkelkolonne.isEmpty() && feltIndeks(m_nokkelkolonne) < 0)
        m_felter.prepend(DatasettFelt::beskriv(m_nokkelkolonne, m_nokkelkolonne, FeltType::Heltall));
    // Validity is fixed once here. lesRad and post refuse to run while it is false, so one bad
    // identifier or one field of type Ukjent blocks reads and saves.
    m_gyldig = SqlIdentifikator::gyldig(m_tabell) && !m_felter.isEmpty();
    for (const DatasettFelt &felt : std::as_const(m_felter))
        m_gyldig = m_gyldig && SqlIdentifikator::gyldig(felt.navn) && felt.type != FeltType::Ukjent;
}

// This is a linear, case-insensitive scan that returns the first match or -1. verdi and
// gammelVerdi turn -1 into a null QVariant.
int Datasett::feltIndeks(const QString &navn) const
{
    for (int i = 0; i < m_felter.size(); ++i) {
        if (m_felter[i].navn.compare(navn, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant Datasett::verdi(const QString &felt) const
{
    const int i = feltIndeks(felt);
    return i < 0 ? QVariant() : m_felter[i].ny;
}

QVariant Datasett::gammelVerdi(const QString &felt) const
{
    const int i = feltIndeks(felt);
    return i < 0 ? QVariant() : m_felter[i].gammel;
}

QVariant Datasett::nokkel() const
{
    return m_nokkelkolonne.isEmpty() ? QVariant() : verdi(m_nokkelkolonne);
}

QString Datasett::kolonneliste() const
{
    QStringList navn;
    for (const DatasettFelt &felt : m_felter)
        navn << felt.navn;
    return navn.join(QStringLiteral(", "));
}

// Always returns false, so callers can write "return feil(...)". The SQL is logged, with secrets
// masked, only when it is given, so plain refusals leave no log line.
bool Datasett::feil(const QString &melding, const QString &sql)
{
    m_feil = melding;
    if (!sql.isEmpty())
        SkrivLogg(maskerHemmeligheter(QStringLiteral("*** Feil ved kjøring av sql: ") + m_tabell + QLatin1Char('\n') + sql), 0);
    return false;
}

bool Datasett::avvisSkriving()
{
    return feil(QStringLiteral("Du har bare lesetilgang her. Endringen er ikke gjort."));
}

// Locking during an edit first drops the edit through avbryt, which emits radVist. Unlocking
// changes only the flag.
void Datasett::settSkrivebeskyttet(bool skrivebeskyttet)
{
    if (skrivebeskyttet && redigeres())
        avbryt();
    m_skrivebeskyttet = skrivebeskyttet;
}

// The signal is emitted only on an actual change, so repeated calls with the same state stay
// silent.
void Datasett::settTilstand(Tilstand tilstand)
{
    if (m_tilstand == tilstand)
        return;
    m_tilstand = tilstand;
    emit tilstandEndret(tilstand);
}

// hvor is appended exactly as the callers build it, from the key name or nothing at all. Values
// arrive only through verdier and are bound.
bool Datasett::lesRad(const QString &hvor, const QVariantList &verdier)
{
    m_feil.clear();
    if (!m_gyldig)
        return feil(QStringLiteral("Ugyldig tabell- eller feltnavn i datasettet for ") + m_tabell);
    if (redigeres())
        return feil(QStringLiteral("Lagre eller angre endringene før en annen rad hentes."));
    const QString sql = QStringLiteral("SELECT ") + kolonneliste() + QStringLiteral(" FROM ") + m_tabell + hvor;
    QSqlQuery query(QSqlDatabase::database(m_forbindelse, false));
    query.setForwardOnly(true);
    if (!SqlParametre(verdier).kjor(query, sql))
        return feil(databasensMelding(query.lastError()), sql);
    // Exactly one row is required. Both zero rows and a second row fail and leave the shown values
    // as they were.
    if (!query.next())
        return feil(QStringLiteral("Finner ikke raden i ") + m_tabell + QLatin1Char('.'));
    QSqlRecord rad = query.record();
    if (query.next())
        return feil(QStringLiteral("Flere rader enn ventet i ") + m_tabell + QLatin1Char('.'));
    query.finish();
    return visRad(rad);
}

bool Datasett::hent(const QVariant &nokkel)
{
    if (m_nokkelkolonne.isEmpty())
        return feil(QStringLiteral("Tabellen ") + m_tabell + QStringLiteral(" har ingen nøkkel."));
    // The constructor always adds the key field, so this index is never -1. The key goes through
    // tilSql, so the text "42" for an integer key binds as 42.
    const DatasettFelt &nokkelfelt = m_felter[feltIndeks(m_nokkelkolonne)];
    return lesRad(QStringLiteral(" WHERE ") + m_nokkelkolonne + QStringLiteral(" = ?"), {nokkelfelt.tilSql(nokkel)});
}

bool Datasett::hentEneste()
{
    // An empty WHERE clause selects the whole table, and lesRad then insists that the table holds
    // exactly one row.
    return lesRad(QString(), {});
}

// Each field is normalised to its type, and gammel and ny are set equal, so no field counts as
// changed after a show. A column missing from the record reads as null.
bool Datasett::visRad(const QSqlRecord &rad)
{
    if (redigeres())
        return feil(QStringLiteral("Lagre eller angre endringene før en annen rad vises."));
    for (DatasettFelt &felt : m_felter) {
        felt.gammel = felt.normaliser(rad.value(felt.navn));
        felt.ny = felt.gammel;
    }
    m_harRad = true;
    m_feil.clear();
    emit radVist();
    return true;
}

bool Datasett::visIngenRad()
{
    if (redigeres())
        return feil(QStringLiteral("Lagre eller angre endringene før en annen rad vises."));
    for (DatasettFelt &felt : m_felter) {
        felt.gammel = QVariant();
        felt.ny = QVariant();
    }
    m_harRad = false;
    m_feil.clear();
    emit radVist();
    return true;
}

// Being already in Rediger or SettInn counts as success, so settVerdi can call this on every
// change.
bool Datasett::rediger()
{
    if (m_skrivebeskyttet)
        return avvisSkriving();
    if (redigeres())
        return true;
    if (!m_harRad)
        return feil(QStringLiteral("Det finnes ingen rad å redigere."));
    settTilstand(Tilstand::Rediger);
    return true;
}

bool Datasett::settInn()
{
    if (m_skrivebeskyttet)
        return avvisSkriving();
    if (redigeres())
        return feil(QStringLiteral("Lagre eller angre endringene før en ny rad legges til."));
    // The whole field list and the row flag are saved, so avbryt after an insert can bring back
    // exactly the row shown before.
    m_forInnsetting = m_felter;
    m_haddeRadForInnsetting = m_harRad;
    for (DatasettFelt &felt : m_felter) {
        felt.gammel = QVariant();
        felt.ny = QVariant();
    }
    m_harRad = false;
    settTilstand(Tilstand::SettInn);
    return true;
}

bool Datasett::settVerdi(const QString &felt, const QVariant &verdi)
{
    if (m_skrivebeskyttet)
        return avvisSkriving();
    const int i = feltIndeks(felt);
    if (i < 0)
        return feil(QStringLiteral("Feltet ") + felt + QStringLiteral(" finnes ikke i ") + m_tabell + QLatin1Char('.'));
    // The first value set while browsing starts the edit. Without a row, rediger's message stands
    // and false is returned.
    if (!redigeres() && !rediger())
        return false;
    const QVariant ny = m_felter[i].normaliser(verdi);
    // A value that is equal after normalisation changes nothing and emits no signal. For example,
    // "7" set into an integer field that already holds 7.
    if (DatasettFelt::likeVerdier(ny, m_felter[i].ny))
        return true;
    m_felter[i].ny = ny;
    emit verdiEndret(m_felter[i].navn);
    return true;
}

bool Datasett::post()
{
    m_feil.clear();
    if (m_skrivebeskyttet)
        return avvisSkriving();
    // With nothing pending, post counts as success and writes nothing.
    if (!redigeres())
        return true;
    if (!m_gyldig)
        return feil(QStringLiteral("Ugyldig tabell- eller feltnavn i datasettet for ") + m_tabell);
    if (m_kontroll) {
        const QString avvist = m_kontroll(*this);
        if (!avvist.isEmpty())
            return feil(avvist);
    }
    // In Rediger only the changed columns are written; in SettInn a new row is inserted.
    return m_tilstand == Tilstand::Rediger ? oppdater() : leggTil();
}

// Only fields whose ny differs from gammel go into SET. With none changed, no SQL runs and the
// edit simply ends.
bool Datasett::oppdater()
{
    QStringList sett;
    QVariantList verdier;
    for (const DatasettFelt &felt : std::as_const(m_felter)) {
        if (felt.endret()) {
            sett << felt.navn + QStringLiteral(" = ?");
            verdier << felt.tilSql(felt.ny);
        }
    }
    // Keyed tables hand off to oppdaterPaNokkel. If it fails, gammel is untouched, so the edit
    // stays pending with the same changes.
    if (!sett.isEmpty() && !m_nokkelkolonne.isEmpty() && !oppdaterPaNokkel(sett, verdier))
        return false;
    if (!sett.isEmpty() && m_nokkelkolonne.isEmpty()) {
        QStringList hvor;
        QVariantList hvorVerdier;
        for (const DatasettFelt &felt : std::as_const(m_felter)) {
            if (!sammenlignbar(felt.type))
                continue;
            // A null old value must be matched with IS NULL, because "= NULL" never matches a row.
            if (felt.gammel.isNull()) {
                hvor << felt.navn + QStringLiteral(" IS NULL");
            } else {
                hvor << felt.navn + QStringLiteral(" = ?");
                hvorVerdier << felt.tilSql(felt.gammel);
            }
        }
        // With no comparable column there is no WHERE clause, so the count covers the whole table
        // and still has to be exactly 1.
        const QString betingelse = hvor.isEmpty() ? QString() : QStringLiteral(" WHERE ") + hvor.join(QStringLiteral(" AND "));
        const QSqlDatabase db = QSqlDatabase::database(m_forbindelse, false);

        // Without a key the old values must point out exactly one row.
        const QString telling = QStringLiteral("SELECT COUNT(*) FROM ") + m_tabell + betingelse;
        QSqlQuery telleSporring(db);
        if (!SqlParametre(hvorVerdier).kjor(telleSporring, telling) || !telleSporring.next())
            return feil(databasensMelding(telleSporring.lastError()), telling);
        // A count of 0, or of more than 1, refuses the save, because the UPDATE would hit no row
        // or several rows.
        if (telleSporring.value(0).toLongLong() != 1)
            return feil(QStringLiteral("Raden i ") + m_tabell
                        + QStringLiteral(" er endret av en annen bruker eller finnes ikke lenger. Endringen er ikke lagret."));

        const QString sql = QStringLiteral("UPDATE ") + m_tabell + QStringLiteral(" SET ") + sett.join(QStringLiteral(", ")) + betingelse;
        QSqlQuery query(db);
        // SET values are bound first and WHERE values after them, matching the order of the
        // placeholders in the statement.
        if (!SqlParametre(verdier + hvorVerdier).kjor(query, sql))
            return feil(databasensMelding(query.lastError()), sql);
        if (query.numRowsAffected() == 0)
            return feil(QStringLiteral("Raden i ") + m_tabell + QStringLiteral(" finnes ikke lenger. Endringen er ikke lagret."));
    }
    // After a successful write the new values become the old ones, so later edits and guards
    // compare against what was saved.
    for (DatasettFelt &felt : m_felter)
        felt.gammel = felt.ny;
    settTilstand(Tilstand::Bla);
    return true;
}

bool Datasett::oppdaterPaNokkel(const QStringList &sett, const QVariantList &verdier)
{
    const QSqlDatabase db = QSqlDatabase::database(m_forbindelse, false);
    const DbEngine engine = dbEngineOf(db);
    const DatasettFelt &nokkelfelt = m_felter[feltIndeks(m_nokkelkolonne)];
    // The key is taken from gammel, the value that was read, so a row whose key field was edited
    // is still found by its stored key.
    const QVariant nokkel = nokkelfelt.tilSql(nokkelfelt.gammel);

    // Written only where the changed columns still hold what was read, so
    // a change made meanwhile on another workstation is not overwritten.
    QStringList hvor {m_nokkelkolonne + QStringLiteral(" = ?")};
    QVariantList hvorVerdier {nokkel};
    for (const DatasettFelt &felt : std::as_const(m_felter)) {
        // uendretBetingelse adds one condition per changed column and appends that column's old
        // value to hvorVerdier.
        if (felt.endret())
            hvor << uendretBetingelse(felt, engine, &hvorVerdier);
    }
    // A row moved to the recycle bin meanwhile is not edited; a row read
    // from it (a restore) must still be there.
    const int slettet = feltIndeks(Deleted);
    // soppel and varSlettet are passed on to Lagrekonflikt so its refusal message can account for
    // the recycle bin and for a row read from it.
    const bool soppel = m_lagring.soppel || slettet >= 0;
    const bool varSlettet = slettet >= 0 && m_felter[slettet].gammel.toBool();
    // An unchanged Deleted field must still hold its read value. A table flagged as having a bin,
    // whose Deleted field is not loaded, instead requires the row to be outside the bin.
    if (slettet >= 0 && !m_felter[slettet].endret())
        hvor << uendretBetingelse(m_felter[slettet], engine, &hvorVerdier);
    else if (slettet < 0 && m_lagring.soppel)
        hvor << QStringLiteral("COALESCE(Deleted, FALSE) = FALSE");

    // The save and its record go together; inside a caller's transaction
    // they join it.
    std::optional<Transaksjon> transaksjon;
    // A transaction is opened here only when a save record must be written and no caller's
    // transaction is open; otherwise the statement runs in the caller's transaction.
    if (m_lagring.sporet && !Transaksjon::erApen(db)) {
        transaksjon.emplace(db);
        if (!transaksjon->aktiv())
            return feil(transaksjon->feil());
    }
    const QString sql = QStringLiteral("UPDATE ") + m_tabell + QStringLiteral(" SET ") + sett.join(QStringLiteral(", "))
        + QStringLiteral(" WHERE ") + hvor.join(QStringLiteral(" AND "));
    QSqlQuery query(db);
    if (!SqlParametre(verdier + hvorVerdier).kjor(query, sql))
        return feil(databasensMelding(query.lastError()), sql);
    // No affected row means the key, a guarded column or the bin flag no longer matches. The query
    // is finished and any own transaction rolled back before Lagrekonflikt is given the
    // connection.
    if (query.numRowsAffected() == 0) {
        query.finish();
        if (transaksjon)
            transaksjon->rullTilbake();
        const QString melding = Lagrekonflikt::melding(db, {m_tabell, m_nokkelkolonne, nokkel, soppel, varSlettet},
                                                       m_lagring.sporet);
        SkrivLogg(QStringLiteral("!MELDING! - Rad ") + nokkel.toString() + QStringLiteral(" i ") + m_tabell
                      + QStringLiteral(" er ikke lagret: endret av en annen etter at den ble lest"),
                  2);
        return feil(melding);
    }
    query.finish();
    // The save record is written only after the update has taken effect, inside the same
    // transaction when one was opened here.
    if (m_lagring.sporet && !skrivLagringsspor(nokkel))
        return false;
    if (transaksjon && !transaksjon->fullfor())
        return feil(transaksjon->feil());
    return true;
}

// Only keys that convert to an integer are recorded. Any other key is skipped and counts as
// success.
bool Datasett::skrivLagringsspor(const QVariant &nokkel)
{
    bool heltall = false;
    const qlonglong radId = nokkel.toLongLong(&heltall);
    if (!heltall)
        return true;
    QString melding;
    if (Lagringsspor::skriv(QSqlDatabase::database(m_forbindelse, false), m_tabell, radId, m_lagring.brukerId, &melding))
        return true;
    return feil(melding);
}

bool Datasett::leggTil()
{
    QStringList kolonner;
    QStringList plasser;
    QVariantList verdier;
    for (const DatasettFelt &felt : std::as_const(m_felter)) {
        // Null fields are left out so the database fills in its defaults. With no field set, the
        // row is inserted with DEFAULT VALUES.
        if (felt.ny.isNull())
            continue;
        kolonner << felt.navn;
        plasser << QStringLiteral("?");
        verdier << felt.tilSql(felt.ny);
    }
    QString sql = QStringLiteral("INSERT INTO ") + m_tabell;
    if (kolonner.isEmpty())
        sql += QStringLiteral(" DEFAULT VALUES");
    else
        sql += QStringLiteral(" (") + kolonner.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
            + plasser.join(QStringLiteral(", ")) + QLatin1Char(')');
    // RETURNING yields the generated key. When the driver gives back no row, lastInsertId is used
    // instead.
    if (!m_nokkelkolonne.isEmpty())
        sql += QStringLiteral(" RETURNING ") + m_nokkelkolonne;

    const QSqlDatabase db = QSqlDatabase::database(m_forbindelse, false);
    std::optional<Transaksjon> transaksjon;
    // The save record needs the new key, so a transaction is opened only for keyed tables.
    if (m_lagring.sporet && !m_nokkelkolonne.isEmpty() && !Transaksjon::erApen(db)) {
        transaksjon.emplace(db);
        if (!transaksjon->aktiv())
            return feil(transaksjon->feil());
    }
    QSqlQuery query(db);
    if (!SqlParametre(verdier).kjor(query, sql))
        return feil(databasensMelding(query.lastError()), sql);
    QVariant nyNokkel;
    // This is the key as it stood before the insert. It is put back into ny if the record or the
    // commit fails, so the insert stays pending as it was.
    const QVariant nokkelForInnsetting = m_nokkelkolonne.isEmpty() ? QVariant() : verdi(m_nokkelkolonne);
    if (!m_nokkelkolonne.isEmpty()) {
        nyNokkel = query.next() ? query.value(0) : query.lastInsertId();
        m_felter[feltIndeks(m_nokkelkolonne)].ny = m_felter[feltIndeks(m_nokkelkolonne)].normaliser(nyNokkel);
    }
    query.finish();
    if (m_lagring.sporet && !m_nokkelkolonne.isEmpty() && !skrivLagringsspor(nyNokkel)) {
        m_felter[feltIndeks(m_nokkelkolonne)].ny = nokkelForInnsetting;
        return false;
    }
    if (transaksjon && !transaksjon->fullfor()) {
        m_felter[feltIndeks(m_nokkelkolonne)].ny = nokkelForInnsetting;
        return feil(transaksjon->feil());
    }

    for (DatasettFelt &felt : m_felter)
        felt.gammel = felt.ny;
    m_harRad = true;
    m_forInnsetting.clear();
    // Bla is set directly, before hent, because lesRad and visRad refuse while editing.
    // tilstandEndret is held back until the row has been read.
    m_tilstand = Tilstand::Bla;
    // Read the row back so defaults filled in by the database show.
    if (!nyNokkel.isNull() && !hent(nyNokkel))
        m_feil.clear();
    emit tilstandEndret(m_tilstand);
    return true;
}

void Datasett::avbryt()
{
    m_feil.clear();
    // An insert restores the saved field list and row flag, while an edit copies gammel back into
    // ny.
    if (m_tilstand == Tilstand::SettInn) {
        m_felter = m_forInnsetting;
        m_harRad = m_haddeRadForInnsetting;
        m_forInnsetting.clear();
    } else {
        for (DatasettFelt &felt : m_felter)
            felt.ny = felt.gammel;
    }
    settTilstand(Tilstand::Bla);
    // radVist is emitted even when the state was already Bla, so views reload the restored values.
    emit radVist();
}
