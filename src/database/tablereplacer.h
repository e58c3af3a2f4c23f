#pragma once

#include <QString>

#include <optional>

class UpgradeBlocks;
struct SeedFile;
struct TableDef;

// Replaces a table by the copy that ships with the program (the product's
// ImporterTabell). The copies are the seed rows built into the program; the
// shape is the table as described at the step's version.
//
//   System table ("s_") with seed rows: the old table goes, the new one gets
//       the shipped rows.
//   System table without seed rows, and the merge-field catalogue
//       (beholderRader): the table is brought to the new shape and keeps
//       its rows.
//   Provider table ("d_"): its rows are the provider's own. A table that
//       holds rows is set aside under a versioned name (d_Relasjon_v40) and
//       its rows are copied into the new table by their keys; the set-aside
//       table stays while it holds anything the new one lacks (a column the
//       new form dropped, a value a conversion had to cut) and goes when
//       every row came over whole. The shipped rows fill only a table that
//       had none, so a provider's access rights or roles are never mixed
//       with or overruled by shipped ones.
//
// A failure while the new table is built ends the step, so the old table is
// never left half replaced.
class TableReplacer
{
public:
    explicit TableReplacer(UpgradeBlocks &blocks) : m_blocks(blocks) {}

    // `copy` is the product's name of the shipped copy ("ss_Skjema"); the
    // seed rows built into the program stand in for it.
    void replace(const QString &table, const QString &copy);

    // Renames a provider table out of the way (table + "_" + step tag) and
    // drops its indexes, whose names the new table needs. Returns the new name.
    QString keepAside(const QString &table);

    // Copies the rows of a kept table into the new `table` of the step's
    // form, moves its key counter past theirs, and drops the kept table
    // when nothing in it is left behind.
    void restoreRows(const QString &kept, const QString &table);

    // True for the system tables whose rows stay when the table is replaced
    // although rows ship with it: the merge-field catalogue, which the
    // provider's templates and reports name.
    static bool beholderRader(const QString &table);

    // The seed rows shipped for a table, with only the columns `def` has.
    static std::optional<SeedFile> seedFor(const TableDef &def, QString *error);

private:
    void loadSeed(const TableDef &def, const SeedFile &seed);

    UpgradeBlocks &m_blocks;
};
