/*
 * Loads the saved selections of the user's selection group for one list by joining d_Bruker,
 * d_Gruppe_Utvalg_Rad and s_Utvalg, and picks the search page a selection opens. les turns each
 * row into a TUtvalg, reading its texts through PostVerdi except the stored query; sideFor matches
 * the selection's Utvalg against the page names.
 */
#include "lagredeutvalg.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The row id breaks ties between equal Sorter values, so their order stays the same between reads.
const QString UtvalgSql = QStringLiteral(
    "SELECT u.Id, u.Tekst, u.Utvalg, u.SQL, u.Merknad, u.FokusFelt "
    "FROM d_Bruker b "
    "INNER JOIN d_Gruppe_Utvalg_Rad r ON r.GruppeId = b.GruppeUtvalg "
    "INNER JOIN s_Utvalg u ON u.Id = r.UtvalgId "
    "WHERE b.Id = :bruker AND u.Skjema = :skjema "
    "ORDER BY r.Sorter, r.Id");

}

namespace LagredeUtvalg {

std::optional<QList<TUtvalg>> les(const QSqlDatabase &db, int brukerId, const QString &skjema)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(UtvalgSql)) {
        loggSqlFeil(UtvalgSql, q.lastError());
        return std::nullopt;
    }
    q.bindValue(QStringLiteral(":bruker"), brukerId);
    q.bindValue(QStringLiteral(":skjema"), skjema);
    if (!q.exec()) {
        loggSqlFeil(UtvalgSql, q.lastError());
        return std::nullopt;
    }
    QList<TUtvalg> liste;
    while (q.next()) {
        TUtvalg u;
        u.Id = PostVerdi::heltall(q.value(0));
        u.Tekst = PostVerdi::tekst(q.value(1));
        u.Utvalg = PostVerdi::tekst(q.value(2));
        // The query text keeps its own line breaks and blanks.
        u.SQL = q.value(3).toString();
        u.Merknad = PostVerdi::tekst(q.value(4));
        u.FokusFelt = PostVerdi::tekst(q.value(5));
        liste.append(u);
    }
    // next() stops both at the end and on a read error; lastError tells the two apart.
    if (q.lastError().isValid()) {
        loggSqlFeil(UtvalgSql, q.lastError());
        return std::nullopt;
    }
    return liste;
}

int sideFor(const QStringList &sider, const QString &utvalg)
{
    if (sider.isEmpty())
        return -1;
    // Only the name is trimmed: " deltaker " matches a page named "Deltaker" but not one named "
    // Deltaker".
    const QString navn = utvalg.trimmed();
    for (qsizetype i = 0; i < sider.size(); ++i) {
        if (sider.at(i).compare(navn, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    // An unknown or empty name falls back to the first page.
    return 0;
}

}
