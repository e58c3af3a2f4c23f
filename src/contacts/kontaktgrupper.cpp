/*
 * Reads member counts and creates group and membership rows. Both creation functions go through
 * one helper: it describes a table with just the columns to be set, inserts a single row through
 * Datasett, saves it with LagreOgLogg, and returns the new key. Counting uses levendeMedlemSql,
 * the same condition the list and member queries use, so their numbers agree.
 */
#include "kontaktgrupper.h"

#include "database/datasettbeskrivelse.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"
#include "foundation/datasett.h"
#include "foundation/lagreoglogg.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Kontaktgrupper {

QString levendeMedlemSql()
{
    return QStringLiteral("COALESCE(kg.Deleted, FALSE) = FALSE AND COALESCE(k.Deleted, FALSE) = FALSE");
}

int antallMedlemmer(const QSqlDatabase &db, int gruppeId)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM d_KontaktGruppe kg JOIN d_Kontakt k ON k.Id = kg.KontaktId "
                                       "WHERE kg.GruppeId = :g AND ")
        + levendeMedlemSql();
    QSqlQuery q(db);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":g"), gruppeId);
    // -1, not 0, signals a failed query, so callers can tell it from an empty group.
    if (!q.exec() || !q.next()) {
        loggSqlFeil(sql, q.lastError());
        return -1;
    }
    return PostVerdi::heltall(q.value(0));
}

namespace {

int settInn(const QSqlDatabase &db, const QString &tabell, const QList<std::pair<QString, QVariant>> &verdier, QString *feil)
{
    QList<Datasettkolonne> kolonner;
    // The column list is made from the value names, so only those columns are part of the row.
    for (const auto &[navn, verdi] : verdier)
        kolonner << Datasettkolonne(navn);
    const Datasettbeskrivelse beskrivelse(tabell, kolonner);
    Datasett rad(db.connectionName(), beskrivelse.tabell(), QStringLiteral("Id"), beskrivelse.felter());
    rad.settInn();
    for (const auto &[navn, verdi] : verdier)
        rad.settVerdi(navn, verdi);
    // On failure 0 is returned, and the message is copied only when feil is given.
    if (!LagreOgLogg(rad, true)) {
        if (feil)
            *feil = rad.feilmelding();
        return 0;
    }
    return rad.nokkel().toInt();
}

}

int opprett(const QSqlDatabase &db, QString *feil)
{
    return settInn(db, QStringLiteral("d_Grupper"), {{QStringLiteral("Tekst"), QStringLiteral("<Ny>")}}, feil);
}

int leggTilMedlem(const QSqlDatabase &db, int gruppeId, int kontaktId, QString *feil)
{
    return settInn(db, QStringLiteral("d_KontaktGruppe"),
                   {{QStringLiteral("GruppeId"), gruppeId}, {QStringLiteral("KontaktId"), kontaktId}}, feil);
}

}
