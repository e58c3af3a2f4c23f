/*
 * Creates, copies, deletes and changes the privacy of journal entries in d_Logg, for one owner and
 * on behalf of one user. Each action first asks Loggregler whether the user may act; when not, it
 * shows the rule's message and stops. New entries and copies both go through leggTil, which fills
 * default and owner columns before the caller's values. Deletion moves all chosen entries to the
 * recycle bin in one transaction, and eierAv reads back which owner an existing entry belongs to.
 */
#include "loggforing.h"

#include "shell/flytttilsoppel.h"

#include "database/datasettbeskrivelse.h"
#include "foundation/datasett.h"
#include "foundation/lagreoglogg.h"
#include "foundation/logfile.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/sqlparametre.h"
#include "foundation/sqlvalue.h"
#include "foundation/transaksjon.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

QSqlDatabase dbFor(const QString &forbindelse)
{
    // The false argument tells Qt not to open the connection here.
    return QSqlDatabase::database(forbindelse, false);
}

}

Loggforing::Loggforing(const QString &forbindelse, const Loggeier &eier, const Bruker &bruker)
    : m_forbindelse(forbindelse), m_eier(eier), m_bruker(bruker)
{
}

QDateTime Loggforing::naa() const
{
    return m_klokke ? m_klokke() : QDateTime::currentDateTime();
}

bool Loggforing::feil(const QString &melding) const
{
    meldingstjeneste().visFeil(melding);
    // Always returns false, so callers can write return feil(...) in one step.
    return false;
}

QString Loggforing::slettetFra() const
{
    return QStringLiteral("Loggføring på ") + m_eier.navn;
}

Loggregler::Post Loggforing::post(int loggId) const
{
    QSqlQuery q(dbFor(m_forbindelse));
    if (!SqlParametre(QVariantList {loggId}).kjor(q, QStringLiteral("SELECT Id, BrukerId, Privat FROM d_Logg WHERE Id = ?"))
        || !q.next())
        return {};
    return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toBool()};
}

int Loggforing::leggTil(const QVariantMap &verdier)
{
    const QDateTime tid = naa();
    QVariantMap alle {{QStringLiteral("BrukerId"), m_bruker.id},
                      {QStringLiteral("FraBrukerId"), m_bruker.id},
                      {QStringLiteral("DatoReg"), tid},
                      {QStringLiteral("DatoEndret"), tid},
                      {QStringLiteral("DatoFrist"), tid.date()},
                      {QStringLiteral("DatoBehandles"), tid},
                      {QStringLiteral("Lest"), SqlValue::logical(true)},
                      {QStringLiteral("Utfort"), SqlValue::logical(false)},
                      {QStringLiteral("Oppgave"), SqlValue::logical(false)}};
    if (m_eier.erDeltaker()) {
        alle.insert(QStringLiteral("DeltakerId"), m_eier.deltakerId);
    } else {
        alle.insert(QStringLiteral("KontaktId"), m_eier.kontaktId);
        if (m_eier.firmaId > 0)
            alle.insert(QStringLiteral("FirmaId"), m_eier.firmaId);
    }
    // Caller values go in last and replace any default or owner column with the same name.
    for (auto it = verdier.cbegin(); it != verdier.cend(); ++it)
        alle.insert(it.key(), it.value());

    // Column names come from this file only, never from values.
    QStringList kolonner;
    QStringList plasser;
    QVariantList bundet;
    // Columns, placeholders and values are built in one pass over the map, so the i-th column
    // always binds the i-th value.
    for (auto it = alle.cbegin(); it != alle.cend(); ++it) {
        kolonner << it.key();
        plasser << QStringLiteral("?");
        bundet << it.value();
    }
    const QString sql = QStringLiteral("INSERT INTO d_Logg (") + kolonner.join(QStringLiteral(", "))
        + QStringLiteral(") VALUES (") + plasser.join(QStringLiteral(", ")) + QStringLiteral(") RETURNING Id");
    QSqlQuery q(dbFor(m_forbindelse));
    // RETURNING yields the new Id as the single result row, and a missing row also counts as
    // failure. On failure the error is logged and shown, and 0 is returned.
    if (!SqlParametre(bundet).kjor(q, sql) || !q.next()) {
        SkrivLogg(QStringLiteral("!FEIL! - Ny loggføring ble ikke lagret: ") + q.lastError().text(), 1);
        feil(QStringLiteral("Loggføringen ble ikke lagret: ") + q.lastError().text());
        return 0;
    }
    return q.value(0).toInt();
}

int Loggforing::nyLogg()
{
    // A participant's entry and a contact's entry differ in their title text and Retning.
    if (m_eier.erDeltaker())
        return leggTil({{QStringLiteral("Tittel"), QStringLiteral("< Ny >")},
                        {QStringLiteral("Retning"), 1},
                        {QStringLiteral("TypeId"), 10}});
    return leggTil({{QStringLiteral("Tittel"), QStringLiteral("<Ny>")},
                    {QStringLiteral("Retning"), 0},
                    {QStringLiteral("TypeId"), 10}});
}

int Loggforing::kopier(int loggId)
{
    QSqlQuery q(dbFor(m_forbindelse));
    if (!SqlParametre(QVariantList {loggId})
             .kjor(q, QStringLiteral("SELECT BrukerId, Privat, Tittel, Notat, Retning, TypeId, ErSkjema "
                                     "FROM d_Logg WHERE Id = ?"))
        || !q.next())
        return 0;
    // The permission check uses the source entry's author and privacy flag.
    const Loggregler::Post gammel {loggId, q.value(0).toInt(), q.value(1).toBool()};
    if (!Loggregler::kanKopiere(gammel, m_bruker.id)) {
        feil(Loggregler::KopiMelding);
        return 0;
    }
    // The prefix can push the title past 60 characters: a 55-character title gives 64, which is
    // cut to 60. The copy belongs to this object's owner and user, whoever owned the source entry.
    const QVariantMap verdier {{QStringLiteral("Tittel"), (QStringLiteral("Kopi av: ") + q.value(2).toString()).left(60)},
                               {QStringLiteral("Notat"), q.value(3)},
                               {QStringLiteral("Retning"), q.value(4)},
                               {QStringLiteral("TypeId"), q.value(5)},
                               {QStringLiteral("Privat"), SqlValue::logical(gammel.privat)},
                               {QStringLiteral("ErSkjema"), SqlValue::logical(q.value(6).toBool())}};
    // Releases the SELECT's result before the INSERT runs on the same connection.
    q.finish();
    return leggTil(verdier);
}

bool Loggforing::slett(const QList<int> &loggIder)
{
    QList<Loggregler::Post> poster;
    for (int id : loggIder)
        poster << post(id);
    // Every entry is checked before anything changes, so a single refused entry stops the whole
    // deletion.
    if (!Loggregler::kanSlette(poster, m_bruker.id, m_bruker.tilgang))
        return feil(Loggregler::SletteMelding);

    const QSqlDatabase db = dbFor(m_forbindelse);
    Transaksjon transaksjon(db);
    if (!transaksjon.aktiv())
        return feil(transaksjon.feil());
    QList<Datasettkolonne> kolonner {QStringLiteral("Tittel")};
    kolonner << Soppel::soppelKolonner();
    const Datasettbeskrivelse beskrivelse(QStringLiteral("d_Logg"), kolonner);
    // Each row is read with its title and the columns the recycle bin keeps, and the title names
    // it in the bin. A failed fetch or move returns before fullfor, so none of the batch is
    // committed.
    for (int id : loggIder) {
        Datasett rad(m_forbindelse, QStringLiteral("d_Logg"), QStringLiteral("Id"), beskrivelse.felter());
        rad.settLagring({m_bruker.id, true, false});
        if (!rad.hent(id))
            return feil(rad.feilmelding());
        if (!FlyttTilSoppel(rad, rad.verdi(QStringLiteral("Tittel")).toString(), slettetFra(), m_bruker.fulltNavn,
                            naa().date()))
            return false;
    }
    // A successful commit gives true; a failed commit shows its message and gives false.
    return transaksjon.fullfor() || feil(transaksjon.feil());
}

bool Loggforing::settPrivat(int loggId, bool privat)
{
    const Loggregler::Post p = post(loggId);
    if (!Loggregler::kanLase(p, m_bruker.id))
        return feil(Loggregler::LaseMelding);
    const Datasettbeskrivelse beskrivelse(QStringLiteral("d_Logg"), {QStringLiteral("Privat")});
    Datasett rad(m_forbindelse, QStringLiteral("d_Logg"), QStringLiteral("Id"), beskrivelse.felter());
    rad.settLagring({m_bruker.id, true, false});
    // Changing privacy needs only the right to read the entry. Only Privat is read and written
    // back, and a failure at any of the three steps shows the row's message.
    if (!rad.hent(loggId) || !rad.settVerdi(QStringLiteral("Privat"), SqlValue::logical(privat))
        || !LagreOgLogg(rad, true))
        return feil(rad.feilmelding());
    return true;
}

std::optional<Loggeier> Loggforing::eierAv(const QString &forbindelse, int loggId)
{
    QSqlQuery q(dbFor(forbindelse));
    if (!SqlParametre(QVariantList {loggId})
             .kjor(q, QStringLiteral("SELECT COALESCE(DeltakerId, 0), COALESCE(KontaktId, 0), COALESCE(FirmaId, 0) "
                                     "FROM d_Logg WHERE Id = ?"))
        || !q.next()) {
        // An Id with no row logs nothing; only a query error is logged. Both cases give nullopt.
        if (q.lastError().isValid())
            SkrivLogg(QStringLiteral("!FEIL! - Loggføringens eier ble ikke lest: ") + q.lastError().text(), 1);
        return std::nullopt;
    }
    const int deltaker = q.value(0).toInt();
    const int kontakt = q.value(1).toInt();
    const int firma = q.value(2).toInt();
    if (deltaker > 0)
        return Loggeier::deltaker(deltaker, kontakt, {});
    // A set DeltakerId always makes a participant. Otherwise, a FirmaId equal to the KontaktId
    // marks the organisation itself, the shape Loggeier::organisasjon builds, and anything else is
    // a person whose firmaId is 0 when none is set. Names are left empty.
    if (firma > 0 && firma == kontakt)
        return Loggeier::organisasjon(kontakt, {});
    return Loggeier::person(kontakt, firma, {});
}
