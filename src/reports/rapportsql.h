#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The statement of a user-defined report built from its fields
// (d_RapportFelt over the merge-field catalogue s_FletteFelt): one row per
// participant and agreement (a participant without a live agreement: one
// row with empty agreement columns). Every row carries the company record.
// A table is joined only when a chosen field, selection or sort names it,
// and deleted agreements, background lines, schemes, departments and
// contacts are left out of the joins. The WHERE part comes from the
// selection sheet (Egenutvalg) and is put where "<WHERE>" stands.
struct RapportSql
{
    QString sql;              // "SELECT … FROM … <WHERE> ORDER BY …"; empty: no visible fields
    QStringList kolonner;     // the column aliases (FletteNavn), in order
    QStringList titler;       // their captions; a field whose Vis is NULL keeps its raw name
    QList<int> bredder;       // FeltBredde, for the printout

    // Reads the report's fields; nullopt when a query failed (logged).
    // `ekstraUttrykk` are the expressions the selections filter on, so
    // their tables are joined too.
    static std::optional<RapportSql> bygg(const QSqlDatabase &db, int rapportId,
                                          const QStringList &ekstraUttrykk = {});

    // The FROM part for the expressions given (exposed for the tests).
    static QString fraDel(const QStringList &uttrykk);

    static inline const QString Plassholder = QStringLiteral("<WHERE>");
};
