/*
 * Supplies the pieces the scheme list and form are built from: the list query, the recycle-bin
 * filter, the form's fields, the fields locked on system schemes and the lookup names to refresh.
 * It also offers a single-row check of the system flag. Each function stands alone. All of them
 * return fixed values except erSystemtiltak(), which reads the database.
 */
#include "ordningsregister.h"

#include "shell/flytttilsoppel.h"

#include "foundation/sqlbetingelse.h"

#include <QSqlQuery>

namespace Ordningsregister {

QString grunnSql()
{
    // Aktiv is turned into text inside the query. A NULL Aktiv fails the comparison and shows as
    // 'ikke aktiv'.
    return QStringLiteral("SELECT Id, CASE WHEN Aktiv = TRUE THEN 'aktiv' ELSE 'ikke aktiv' END AS AktivTekst, "
                          "Kode, Navn FROM d_Ordning <hvor> ORDER BY Kode, Navn, Id");
}

void leggTil(SqlBetingelse &betingelse)
{
    // A NULL Deleted counts as not deleted, so rows that never had the flag set stay listed.
    betingelse.leggTil(QStringLiteral("(Deleted IS NULL OR Deleted = FALSE)"));
}

Datasettbeskrivelse datasettbeskrivelse()
{
    QList<Datasettkolonne> kolonner {{QStringLiteral("Kode"), QStringLiteral("Kode")},
                                     {QStringLiteral("Navn"), QStringLiteral("Navn")},
                                     {QStringLiteral("TiltaksNummer"), QStringLiteral("Tiltaksnr.")},
                                     {QStringLiteral("TilsagnNr"), QStringLiteral("Tilsagnsnr.")},
                                     {QStringLiteral("Beskrivelse"), QStringLiteral("Beskrivelse")},
                                     {QStringLiteral("GruppeKode"), QStringLiteral("Gruppekode")},
                                     {QStringLiteral("GruppeTekst"), QStringLiteral("Gruppeinfo.")},
                                     {QStringLiteral("Lenke"), QStringLiteral("Internett")},
                                     {QStringLiteral("Aktiv"), QStringLiteral("Aktiv")},
                                     {QStringLiteral("SysOrdning"), QStringLiteral("Systemtiltak")}};
    // The recycle-bin columns come after the scheme's own ten fields.
    kolonner << Soppel::soppelKolonner();
    return Datasettbeskrivelse(QStringLiteral("d_Ordning"), kolonner);
}

QStringList systemfelter()
{
    return {QStringLiteral("Kode"), QStringLiteral("Navn"), QStringLiteral("Beskrivelse")};
}

QStringList oppslag()
{
    return {QStringLiteral("sqlLkTiltak"), QStringLiteral("sqlLkUpAlle_Ordning"), QStringLiteral("sqlLkUpOrdning")};
}

bool erSystemtiltak(const QSqlDatabase &db, int id)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT SysOrdning FROM d_Ordning WHERE Id = ?"));
    q.addBindValue(id);
    // A failed query, a missing row and a NULL flag all give false.
    return q.exec() && q.next() && q.value(0).toBool();
}

}
