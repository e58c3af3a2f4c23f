/*
 * Builds merge statements from the field catalogue: Katalogkobling joins each field to its theme
 * and each theme to the data sources using it, with the data source's Id bound. FletteSql reads
 * the catalogue once and assembles the select list in front of the data source's SqlTekst;
 * FletteFeltSql only returns a statement for others to run.
 */
#include "flettesql.h"

#include "foundation/logfile.h"
#include "foundation/sqlfeil.h"

#include <QSqlQuery>

namespace {

const QString Katalogkobling = QStringLiteral(
    "from s_flettefelt inner join s_flettetema on s_flettefelt.Temaid=s_flettetema.Id "
    "inner join s_flettedatatema on s_flettedatatema.fletteTemaid=s_flettetema.Id "
    "inner join s_flettedata on s_flettedata.Id=s_flettedatatema.flettedataid "
    "where s_flettedata.Id=?");

const QString IdMerke = QStringLiteral("<id>");

} // namespace

Flettesetning FletteSql(const QSqlDatabase &db, int dataId, qint64 noekkel)
{
    // The order of the fields is the catalogue's: by the field's Id, the same
    // on every engine.
    const QString katalog = QStringLiteral("Select s_flettefelt.Flettenavn, s_flettedata.SqlTekst, s_flettefelt.Felt ")
                            + Katalogkobling + QStringLiteral(" ORDER BY s_flettefelt.Id");
    Flettesetning setning;
    QString sqlTekst;
    QStringList liste;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Only dataId is bound here; the catalogue is read fully before the merge statement is built.
    if (!SqlParametre(QVariantList{dataId}).kjor(q, katalog)) {
        loggSqlFeil(katalog, q.lastError());
    } else {
        bool forste = true;
        while (q.next()) {
            const QString navn = q.value(0).toString().trimmed();
            const QString felt = q.value(2).toString().trimmed();
            // SqlTekst belongs to the data source, so every row carries the same one; the first is
            // taken.
            if (forste) {
                sqlTekst = q.value(1).toString();
                forste = false;
            }
            // Every row enters the select list; for reading values only the first expression per
            // lowered name is kept.
            liste << felt + QStringLiteral(" as ") + navn;
            if (!setning.felt.contains(navn.toLower()))
                setning.felt.insert(navn.toLower(), felt);
        }
    }
    q.finish();

    const qsizetype merke = sqlTekst.indexOf(IdMerke);
    if (merke >= 0) {
        // Only this one occurrence becomes "?", matching the single bound key.
        sqlTekst.replace(merke, IdMerke.size(), QStringLiteral("?"));
        setning.parametre = SqlParametre(QVariantList{noekkel});
    }
    // Fields "k.Navn as Navn" and "k.Dato as Dato" with SqlTekst "from d_Kontakt k where k.Id=?"
    // give "Select k.Navn as Navn,k.Dato as Dato from d_Kontakt k where k.Id=?".
    setning.sql = QStringLiteral("Select ") + liste.join(QLatin1Char(',')) + QLatin1Char(' ') + sqlTekst;
    return setning;
}

Flettesetning FletteFeltSql(int dataId)
{
    Flettesetning setning;
    setning.sql = QStringLiteral("Select s_flettefelt.* ") + Katalogkobling + QStringLiteral(" ORDER BY FletteNavn");
    setning.parametre = SqlParametre(QVariantList{dataId});
    return setning;
}
