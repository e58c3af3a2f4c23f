/*
 * Creates, names and deletes template rows in the database. Both new-template functions go through
 * settInn, which runs a prepared INSERT ... RETURNING Id and turns a failure into 0 plus a
 * message. systemmalNavn reads one name from s_MalInnhold. slett describes the row with
 * slettedatasett, loads it by Id, asks for confirmation with the stored name, and hands the row to
 * FlyttTilSoppel instead of removing it.
 */
#include "malregister.h"

#include "dokumentformat.h"
#include "standarddokument.h"

#include "shell/flytttilsoppel.h"

#include "database/datasettbeskrivelse.h"
#include "foundation/datasett.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"
#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Values bind by position in list order, so they must match the ? placeholders one for one. The
// statement must also return a row: an INSERT that runs but yields no row counts as a failure too.
int settInn(const QSqlDatabase &db, const QString &sql, const QVariantList &verdier, const QString &hva, QString *feil)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : verdier)
        q.addBindValue(v);
    if (!q.exec() || !q.next()) {
        loggSqlFeil(sql, q.lastError());
        *feil = QStringLiteral("Får ikke lagt til ny ") + hva + QStringLiteral(": ") + q.lastError().text();
        return 0;
    }
    // finish releases the query's result set before the id is returned.
    const int id = q.value(0).toInt();
    q.finish();
    return id;
}

}

namespace Malregister {

QString ikkeSlettet()
{
    return QStringLiteral("(Deleted IS NULL OR Deleted = FALSE)");
}

QString dokumentmalSql()
{
    return QStringLiteral("SELECT Id, Navn, FletteDataId, Aktiv FROM d_MalDokument <hvor> "
                          "ORDER BY Navn COLLATE \"nb-NO-x-icu\", Id");
}

int nyDokumentmal(const QSqlDatabase &db, QString *feil)
{
    return settInn(db, QStringLiteral("INSERT INTO d_MalDokument (Navn, Aktiv) VALUES (?, ?) RETURNING Id"),
                   {NyttNavn, SqlValue::logical(true)}, QStringLiteral("dokumentmal"), feil);
}

int nyTekstmal(const QSqlDatabase &db, int ordning, QString *feil)
{
    // The six values follow the column list: FletteDataId and Laasing are both 1, and Innhold is
    // the stored form of a fresh standard document.
    return settInn(db,
                   QStringLiteral("INSERT INTO d_MalInnhold (Navn, OrdningId, FletteDataId, Innhold, Aktiv, Laasing) "
                                  "VALUES (?, ?, ?, ?, ?, ?) RETURNING Id"),
                   {NyttNavn, ordning, 1, Dokumentformat::lagre(Standarddokument::lag()), SqlValue::logical(true), 1},
                   QStringLiteral("tekstmal"), feil);
}

QString systemmalNavn(const QSqlDatabase &db, int systemMalId)
{
    // An Id of 0 or below means there is no system template, so no query runs.
    if (systemMalId <= 0)
        return {};
    const QString sql = QStringLiteral("SELECT Navn FROM s_MalInnhold WHERE Id = ?");
    QSqlQuery q(db);
    q.prepare(sql);
    q.addBindValue(systemMalId);
    if (!q.exec()) {
        loggSqlFeil(sql, q.lastError());
        return {};
    }
    // A missing row gives an empty string, and a found name is trimmed.
    return q.next() ? PostVerdi::tekst(q.value(0)).trimmed() : QString();
}

Datasettbeskrivelse slettedatasett(const QString &tabell)
{
    QList<Datasettkolonne> kolonner {{QStringLiteral("Navn"), QStringLiteral("Navn")}};
    kolonner << Soppel::soppelKolonner();
    return Datasettbeskrivelse(tabell, kolonner);
}

bool slett(const Sletting &sletting, int id)
{
    const Datasettbeskrivelse beskrivelse = slettedatasett(sletting.tabell);
    Datasett mal(sletting.forbindelse, beskrivelse.tabell(), QStringLiteral("Id"), beskrivelse.felter());
    // forbered receives the Datasett before hent loads the row.
    if (sletting.forbered)
        sletting.forbered(mal);
    if (!mal.hent(id) || !mal.harRad()) {
        meldingstjeneste().visFeil(QStringLiteral("Finner ikke malen som skulle slettes."));
        return false;
    }
    const QString navn = PostVerdi::tekst(mal.verdi(QStringLiteral("Navn"))).trimmed();
    // Without a bekreft callback the deletion goes ahead without asking. Declining returns false
    // and shows no message.
    if (sletting.bekreft && !sletting.bekreft(navn))
        return false;
    return FlyttTilSoppel(mal, navn, sletting.sted, sletting.slettetAv);
}

}
