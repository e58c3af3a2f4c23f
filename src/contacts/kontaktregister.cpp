/*
 * Gives the contact form the column set it edits, and creates, looks up and relates contact rows.
 * A new contact is inserted through Datasett with that same column set and saved with LagreOgLogg.
 * Both lookups are single bound queries that log a failure and return 0 or an empty result instead
 * of an error.
 */
#include "kontaktregister.h"

#include "shell/flytttilsoppel.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"
#include "foundation/datasett.h"
#include "foundation/lagreoglogg.h"
#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Kontaktregister {

namespace {
constexpr int LandNorge = 578;
}

Datasettbeskrivelse datasettbeskrivelse()
{
    QList<Datasettkolonne> kolonner;
    for (const char *navn : {"Person", "Fornavn", "Etternavn", "Fodselsdato", "PersonNr", "Kjonn", "Land", "Tlfpriv",
                             "Tlfarb", "Telefax", "Faks2", "Mobil", "Mobil2", "Adresse", "Adresse2", "PostNr", "Epost",
                             "Epost2", "Web", "Fri1", "Fri2", "Fri3", "Kallenavn", "GiroNr", "KundeNr", "Merknad",
                             "Status", "KontaktBilde"})
        kolonner << Datasettkolonne(QString::fromLatin1(navn));
    // The recycle-bin columns from Soppel are appended after the form's own columns.
    kolonner << Soppel::soppelKolonner();
    return Datasettbeskrivelse(Tabell, kolonner);
}

int opprett(const QSqlDatabase &db, bool person, QString *feil)
{
    const Datasettbeskrivelse beskrivelse = datasettbeskrivelse();
    Datasett kontakt(db.connectionName(), beskrivelse.tabell(), QStringLiteral("Id"), beskrivelse.felter());
    kontakt.settInn();
    kontakt.settVerdi(QStringLiteral("Etternavn"), QStringLiteral("<Ny>"));
    kontakt.settVerdi(QStringLiteral("Land"), LandNorge);
    if (!person)
        kontakt.settVerdi(QStringLiteral("Fodselsdato"), SqlValue::date(QDate::currentDate()));
    kontakt.settVerdi(QStringLiteral("Person"), person);
    kontakt.settVerdi(QStringLiteral("Status"), QStringLiteral("Aktiv"));
    if (!LagreOgLogg(kontakt, true)) {
        if (feil)
            *feil = kontakt.feilmelding();
        return 0;
    }
    return kontakt.nokkel().toInt();
}

int deltakerId(const QSqlDatabase &db, int kontaktId)
{
    // Ids of 0 or below are answered with 0 without a query.
    if (kontaktId <= 0)
        return 0;
    // MIN returns one row even when nothing matches, so next() fails only after a query error.
    // With several live participants, the lowest Id wins.
    const QString sql = QStringLiteral("SELECT MIN(Id) FROM d_Deltaker WHERE KontaktId = :k AND COALESCE(Deleted, FALSE) = FALSE");
    QSqlQuery q(db);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":k"), kontaktId);
    if (!q.exec() || !q.next()) {
        loggSqlFeil(sql, q.lastError());
        return 0;
    }
    return PostVerdi::heltall(q.value(0));
}

Tilknytning tilknyttet(const QSqlDatabase &db, int kontaktId)
{
    // Reads relations from this contact (KontaktFraId) to their target (KontaktTilId). A target
    // with a NULL Person flag is taken as a person and skipped. The earliest relation row wins.
    const QString sql = QStringLiteral(
        "SELECT k.Id, k.Etternavn FROM d_KontaktRelasjon r JOIN d_Kontakt k ON k.Id = r.KontaktTilId "
        "WHERE r.KontaktFraId = :k AND COALESCE(r.Deleted, FALSE) = FALSE AND COALESCE(k.Person, FALSE) = FALSE "
        "ORDER BY r.Id LIMIT 1");
    QSqlQuery q(db);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":k"), kontaktId);
    // A failed query and no match both return the empty Tilknytning, with firmaId 0.
    if (!q.exec()) {
        loggSqlFeil(sql, q.lastError());
        return {};
    }
    if (!q.next())
        return {};
    return {PostVerdi::heltall(q.value(0)), PostVerdi::tekst(q.value(1))};
}

}
