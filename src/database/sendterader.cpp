/*
 * During an upgrade, brings the shipped rows of a table up to date. It adds rows from the current
 * seed that the database lacks, then renews chosen columns only where they still hold the earlier
 * shipped text. Current rows come from TableReplacer::seedFor, and earlier ones from the built-in
 * ":/seed-earlier" files. Every text is converted by SeedLoader::value against the target table's
 * column definition. All SQL, logging and failures go through the shared UpgradeBlocks.
 */
#include "sendterader.h"

#include "seedfile.h"
#include "seedloader.h"
#include "tablereplacer.h"
#include "tablereshaper.h"
#include "upgradeblocks.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The earlier shipped texts of a table, built into the program.
std::optional<SeedFile> tidligereTekster(const QString &table, QString *error)
{
    // A table without an earlier file is not an error. The error text is cleared so the caller can
    // tell "no file" from a failed read.
    const QString path = QStringLiteral(":/seed-earlier/%1.tsv").arg(table);
    if (!QFile::exists(path)) {
        error->clear();
        return std::nullopt;
    }
    return SeedFile::read(path, error);
}

// Converts one seed text for the named column. A column missing from the table, or a text that
// does not fit its type, goes to b.fail.
QVariant verdi(UpgradeBlocks &b, const TableDef &def, const QString &kolonne, const QString &tekst)
{
    const ColumnDef *c = def.column(kolonne);
    if (!c)
        b.fail(QStringLiteral("Tabellen %1 har ikke feltet %2").arg(def.name, kolonne));
    bool ok = false;
    const QVariant v = SeedLoader::value(*c, tekst, &ok);
    if (!ok)
        b.fail(QStringLiteral("Ugyldig verdi for %1.%2: %3").arg(def.name, kolonne, tekst));
    return v;
}

} // namespace

// Renewal is skipped when no columns are named. Both counts are logged, for example " - 2 rader
// lagt til og 0 fornyet i d_X".
void SendteRader::oppdater(const QString &table, const QStringList &fornyKolonner)
{
    m_blocks.logg(QStringLiteral(" - Oppdaterer medfølgende rader i ") + table);
    const int lagtTil = leggTilManglende(table);
    const int fornyet = fornyKolonner.isEmpty() ? 0 : fornyUendrede(table, fornyKolonner);
    m_blocks.logg(QStringLiteral(" - %1 rader lagt til og %2 fornyet i %3").arg(lagtTil).arg(fornyet).arg(table));
}

int SendteRader::leggTilManglende(const QString &table)
{
    UpgradeBlocks &b = m_blocks;
    const TableDef &def = b.targetTable(table);
    QString error;
    const std::optional<SeedFile> seed = TableReplacer::seedFor(def, &error);
    // No seed together with an empty error means the table has no shipped rows, so nothing is
    // added.
    if (!seed) {
        if (!error.isEmpty())
            b.fail(error);
        return 0;
    }
    // Rows are matched on Id when the seed has that column, and otherwise on all their values.
    const qsizetype idKolonne = seed->columns.indexOf(QStringLiteral("Id"));
    if (idKolonne < 0)
        return leggTilManglendeUtenId(table, def, *seed);

    // Existing Ids are read once, so each seed row costs one set lookup. With Ids 1-5 in the table
    // and 1-7 in the seed, only 6 and 7 are inserted.
    QSet<qint64> finnes;
    QSqlQuery q(b.db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT Id FROM %1").arg(table)))
        b.fail(q.lastError().text());
    while (q.next())
        finnes.insert(q.value(0).toLongLong());
    q.finish();

    QStringList merker;
    for (qsizetype i = 0; i < seed->columns.size(); ++i)
        merker << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, seed->columns.join(QStringLiteral(", ")), merker.join(QStringLiteral(", ")));
    int lagtTil = 0;
    for (const QStringList &rad : seed->rows) {
        const qint64 id = rad.at(idKolonne).toLongLong();
        if (finnes.contains(id))
            continue;
        QVariantList verdier;
        for (qsizetype i = 0; i < seed->columns.size(); ++i)
            verdier << verdi(b, def, seed->columns.at(i), rad.at(i));
        b.must(insert, verdier);
        ++lagtTil;
    }
    // The rows were written with explicit Ids, so the counter is raised only when something was
    // inserted.
    if (lagtTil > 0) {
        TableReshaper reshaper(b.db(), b.engine());
        if (!reshaper.raiseKeyCounter(table, def, std::nullopt, &error))
            b.fail(error);
    }
    return lagtTil;
}

// A seed row counts as present when a row equal in every seed column exists. NULL values are
// tested with IS NULL, because "= NULL" never matches. Only the non-null values are bound to the
// count, while the insert binds all of them.
int SendteRader::leggTilManglendeUtenId(const QString &table, const TableDef &def, const SeedFile &seed)
{
    UpgradeBlocks &b = m_blocks;
    const QStringList merker(seed.columns.size(), QStringLiteral("?"));
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, seed.columns.join(QStringLiteral(", ")), merker.join(QStringLiteral(", ")));
    int lagtTil = 0;
    for (const QStringList &rad : seed.rows) {
        QStringList betingelse;
        QVariantList verdier;
        QVariantList alle;
        for (qsizetype i = 0; i < seed.columns.size(); ++i) {
            const QVariant v = verdi(b, def, seed.columns.at(i), rad.at(i));
            alle << v;
            if (v.isNull()) {
                betingelse << seed.columns.at(i) + QStringLiteral(" IS NULL");
            } else {
                betingelse << seed.columns.at(i) + QStringLiteral(" = ?");
                verdier << v;
            }
        }
        const QVariant finnes = b.valueOf(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                                              .arg(table, betingelse.join(QStringLiteral(" AND "))),
                                          verdier);
        if (finnes.toInt() > 0)
            continue;
        b.must(insert, alle);
        ++lagtTil;
    }
    return lagtTil;
}

// A row is renewed only if its Id is in both seed files and every named column still equals the
// earlier shipped text. Values a user has changed are therefore left alone.
int SendteRader::fornyUendrede(const QString &table, const QStringList &kolonner)
{
    UpgradeBlocks &b = m_blocks;
    const TableDef &def = b.targetTable(table);
    QString error;
    const std::optional<SeedFile> naa = TableReplacer::seedFor(def, &error);
    // Renewal needs a current seed and fails without one. A missing earlier file only means there
    // is nothing to renew.
    if (!naa)
        b.fail(error.isEmpty() ? QStringLiteral("Ingen medfølgende rader for ") + table : error);
    const std::optional<SeedFile> foer = tidligereTekster(table, &error);
    if (!foer) {
        if (!error.isEmpty())
            b.fail(error);
        return 0;
    }

    // Each index list starts with Id and then follows kolonner, so position k + 1 belongs to
    // column k. A missing column fails the step.
    auto kolonnerAv = [&](const SeedFile &fil) {
        QList<qsizetype> ut;
        for (const QString &k : QStringList{QStringLiteral("Id")} + kolonner) {
            const qsizetype i = fil.columns.indexOf(k);
            if (i < 0)
                b.fail(QStringLiteral("Filen med rader for %1 mangler feltet %2").arg(table, k));
            ut << i;
        }
        return ut;
    };
    const QList<qsizetype> iNaa = kolonnerAv(*naa);
    const QList<qsizetype> iFoer = kolonnerAv(*foer);
    // Current rows are keyed by their Id text, the same text the earlier file uses.
    QHash<QString, QStringList> gjeldende;
    for (const QStringList &rad : naa->rows)
        gjeldende.insert(rad.at(iNaa.first()), rad);

    QStringList sett;
    for (const QString &k : kolonner)
        sett << k + QStringLiteral(" = ?");
    int fornyet = 0;
    for (const QStringList &gammel : foer->rows) {
        const QString id = gammel.at(iFoer.first());
        const auto ny = gjeldende.constFind(id);
        if (ny == gjeldende.cend())
            continue;
        QVariantList verdier;
        for (qsizetype k = 0; k < kolonner.size(); ++k)
            verdier << verdi(b, def, kolonner.at(k), ny->at(iNaa.at(k + 1)));
        // verdier holds the new values first, then Id, then the non-null old values. With kolonner
        // {Navn} it is [new Navn, Id, old Navn]. The count binds only the part after the new
        // values, while the UPDATE binds everything, in the order of its SET and WHERE marks.
        QStringList lik{QStringLiteral("Id = ?")};
        verdier << verdi(b, def, QStringLiteral("Id"), id);
        for (qsizetype k = 0; k < kolonner.size(); ++k) {
            const QString tekst = gammel.at(iFoer.at(k + 1));
            // An empty earlier text stands for NULL, so it becomes IS NULL and binds nothing.
            if (tekst.isEmpty()) {
                lik << kolonner.at(k) + QStringLiteral(" IS NULL");
            } else {
                lik << kolonner.at(k) + QStringLiteral(" = ?");
                verdier << verdi(b, def, kolonner.at(k), tekst);
            }
        }
        const QVariant endret = b.valueOf(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                                              .arg(table, lik.join(QStringLiteral(" AND "))),
                                          verdier.mid(kolonner.size()));
        // No row still holds the earlier texts, either because the user changed it or because the
        // Id is gone, so the row is kept as it is.
        if (endret.toInt() == 0)
            continue;
        b.must(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                   .arg(table, sett.join(QStringLiteral(", ")), lik.join(QStringLiteral(" AND "))),
               verdier);
        ++fornyet;
    }
    return fornyet;
}
