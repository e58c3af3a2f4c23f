#pragma once

#include <QString>
#include <QStringList>

class UpgradeBlocks;
struct SeedFile;
struct TableDef;

// Brings the rows the program ships in a table up to date on an upgrade
// without touching what the provider made its own:
//
//   a shipped row missing by Id is added (in a table without Id: a row
//       that no stored row matches in all the shipped columns);
//   a row whose `fornyKolonner` still hold what an earlier version shipped
//       (data/seed-earlier/<table>.tsv: Id and those columns, one line per
//       earlier text) gets what ships now;
//   any other row stays as it is, rows the provider added included.
//
// Values are bound; the table's key counter is moved past the added rows.
class SendteRader
{
public:
    explicit SendteRader(UpgradeBlocks &blocks) : m_blocks(blocks) {}

    void oppdater(const QString &table, const QStringList &fornyKolonner = {});

private:
    int leggTilManglende(const QString &table);
    int leggTilManglendeUtenId(const QString &table, const TableDef &def, const SeedFile &seed);
    int fornyUendrede(const QString &table, const QStringList &kolonner);

    UpgradeBlocks &m_blocks;
};
