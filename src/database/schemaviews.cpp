// The five views, in SQL that runs unchanged on both engines. Rows marked
// deleted are left out where a list or lookup would show them.
#include "schemadescription.h"

namespace {

// A NULL Deleted counts as not deleted, so rows never marked still show.
const char *const NotDeleted = "(%1Deleted IS NULL OR %1Deleted = FALSE)";

// With an empty alias the columns stay bare, giving "(Deleted IS NULL OR Deleted = FALSE)". With
// "a" they become "a.Deleted".
QString notDeleted(const QString &alias)
{
    return QString::fromLatin1(NotDeleted).arg(alias.isEmpty() ? QString() : alias + QLatin1Char('.'));
}

// The notice groups of the absence summaries: prefix and the notice types it counts.
struct NoticeGroup
{
    const char *prefix;
    const char *types;
};

// Both noticeSumColumns and noticeSums walk this array in order, so the declared column names and
// the SELECT expressions line up position by position. A change of order or a new group affects
// both together.
const NoticeGroup noticeGroups[] = {
    {"AntE", "1"},
    {"AntS", "2"},
    {"AntP", "5, 7"},
    {"AntB", "3, 4"},
    {"AntSkoft", "8, 12"},
};

// Five groups times three suffixes give fifteen names, in the order AntEMld, AntEDgr, AntETim,
// AntSMld and so on, ending with AntSkoftTim.
QStringList noticeSumColumns()
{
    QStringList out;
    for (const NoticeGroup &g : noticeGroups)
        for (const char *suffix : {"Mld", "Dgr", "Tim"})
            out << QString::fromLatin1(g.prefix) + QString::fromLatin1(suffix);
    return out;
}

// Count, days and hours of each group, over d_FraverMelding rows.
QString noticeSums()
{
    QStringList parts;
    for (const NoticeGroup &g : noticeGroups) {
        // The type numbers are pasted into the SQL as a literal IN list. For example "5, 7" gives
        // "MeldingTypeId IN (5, 7)".
        const QString when = QStringLiteral("CASE WHEN MeldingTypeId IN (%1) THEN ").arg(QLatin1String(g.types));
        const QString p = QString::fromLatin1(g.prefix);
        // The count adds 1 per matching notice. Days and hours pass through COALESCE, so a notice
        // without them adds 0 rather than making the sum NULL.
        parts << QStringLiteral("SUM(%1 1 ELSE 0 END) AS %2Mld").arg(when, p)
              << QStringLiteral("SUM(%1 COALESCE(MeldingDager, 0) ELSE 0 END) AS %2Dgr").arg(when, p)
              << QStringLiteral("SUM(%1 COALESCE(MeldingTimer, 0) ELSE 0 END) AS %2Tim").arg(when, p);
    }
    return parts.join(QStringLiteral(", "));
}

// Yields the same fifteen names with constant 0, so the hour branch of s_TimFrav has as many
// columns as the notice branch it is joined to with UNION ALL.
QString zeroNoticeSums()
{
    QStringList parts;
    for (const QString &c : noticeSumColumns())
        parts << QStringLiteral("0 AS ") + c;
    return parts.join(QStringLiteral(", "));
}

} // namespace

// Each view gets its name, its column list in SELECT order and its SQL. The column lists must
// match the SELECT's output order.
void addViews(SchemaDescription &s)
{
    // One row per agreement of a participant that is not deleted; a
    // participant without agreements gets one row with OrdningId NULL. The
    // name has no blank at either end when a part is missing.
    s.views.append({QStringLiteral("s_LkUpDeltKontakt"),
                    {QStringLiteral("Id"), QStringLiteral("KId"), QStringLiteral("KontaktNavn"), QStringLiteral("OrdningId")},
                    QStringLiteral("SELECT d.Id AS Id, d.KontaktId AS KId, "
                                   "TRIM(TRIM(COALESCE(k.Fornavn, '')) || ' ' || TRIM(COALESCE(k.Etternavn, ''))) AS KontaktNavn, "
                                   "a.OrdningId AS OrdningId "
                                   "FROM d_Deltaker d "
                                   "LEFT JOIN d_Kontakt k ON k.Id = d.KontaktId "
                                   "LEFT JOIN d_Avtale a ON a.DeltakerId = d.Id AND %1 "
                                   "WHERE %2")
                        .arg(notDeleted(QStringLiteral("a")), notDeleted(QStringLiteral("d"))),
                    {},
                    {}});

    // There is one row per non-deleted agreement whose case worker is a non-deleted contact, so
    // the same person appears once per agreement. The inner join drops agreements without one. The
    // name is not trimmed as a whole, so a missing first name leaves a leading blank.
    s.views.append({QStringLiteral("s_LkUpSaksBeh"),
                    {QStringLiteral("DId"), QStringLiteral("SaksNavn")},
                    QStringLiteral("SELECT k.Id AS DId, "
                                   "TRIM(COALESCE(k.Fornavn, '')) || ' ' || TRIM(COALESCE(k.Etternavn, '')) AS SaksNavn "
                                   "FROM d_Avtale a "
                                   "INNER JOIN d_Kontakt k ON k.Id = a.SaksbehandlerAetatId "
                                   "WHERE %1 AND %2")
                        .arg(notDeleted(QStringLiteral("a")), notDeleted(QStringLiteral("k"))),
                    {},
                    {}});

    // Dato is in the GROUP BY, so each row sums one day of one AnsattId, and Mnd is just vt_maned
    // of that day.
    s.views.append({QStringLiteral("s_DeltTimMld"),
                    {QStringLiteral("Mnd"), QStringLiteral("AnsattId"), QStringLiteral("Planlagt"), QStringLiteral("Arbeid"),
                     QStringLiteral("FraverGyldig"), QStringLiteral("FraverUgyldig"), QStringLiteral("Dato")},
                    QStringLiteral("SELECT vt_maned(Dato) AS Mnd, AnsattId, SUM(TimerPlanlagt) AS Planlagt, "
                                   "SUM(TimerArbeid) AS Arbeid, SUM(TimerGyldig) AS FraverGyldig, "
                                   "SUM(TimerUgyldig) AS FraverUgyldig, Dato "
                                   "FROM d_DeltakerTimer "
                                   "GROUP BY vt_maned(Dato), AnsattId, Dato"),
                    {},
                    {}});

    // Four fixed columns come first, then the fifteen notice sums in the order noticeSums produces
    // them.
    QStringList fravMldColumns{QStringLiteral("DeltakerId"), QStringLiteral("MndFra"), QStringLiteral("MeldingDatoFra"),
                               QStringLiteral("MeldingDatoTil")};
    fravMldColumns << noticeSumColumns();
    // Deleted notices are filtered before grouping. Each row therefore sums the live notices of
    // one participant with the same from and to dates.
    s.views.append({QStringLiteral("s_FravMld"), fravMldColumns,
                    QStringLiteral("SELECT DeltakerId, vt_maned(MeldingDatoFra) AS MndFra, MeldingDatoFra, MeldingDatoTil, %1 "
                                   "FROM d_FraverMelding "
                                   "WHERE %2 "
                                   "GROUP BY vt_maned(MeldingDatoFra), DeltakerId, MeldingDatoFra, MeldingDatoTil")
                        .arg(noticeSums(), notDeleted(QString())),
                    {},
                    {}});

    // The column names come from the first branch. In the second branch DeltakerId fills Ansatt,
    // and the four hour sums are literal zeros.
    QStringList timFravColumns{QStringLiteral("Dato"), QStringLiteral("Maned"), QStringLiteral("Ansatt"),
                               QStringLiteral("Planlagt"), QStringLiteral("Arbeid"), QStringLiteral("Gyldig"),
                               QStringLiteral("Ugyldig")};
    // The notice sums follow the seven hour columns in both branches, as zeros in the first and as
    // real sums in the second.
    timFravColumns << noticeSumColumns();
    // UNION ALL: an hour row and a notice row of the same day are two rows
    // even when all their sums happen to be equal.
    s.views.append({QStringLiteral("s_TimFrav"), timFravColumns,
                    QStringLiteral("SELECT Dato, vt_maned(Dato) AS Maned, AnsattId AS Ansatt, "
                                   "SUM(TimerPlanlagt) AS Planlagt, SUM(TimerArbeid) AS Arbeid, "
                                   "SUM(TimerGyldig) AS Gyldig, SUM(TimerUgyldig) AS Ugyldig, %1 "
                                   "FROM d_DeltakerTimer "
                                   "GROUP BY Dato, AnsattId "
                                   "UNION ALL "
                                   "SELECT MeldingDatoFra, vt_maned(MeldingDatoFra), DeltakerId, 0, 0, 0, 0, %2 "
                                   "FROM d_FraverMelding "
                                   "WHERE %3 "
                                   "GROUP BY MeldingDatoFra, DeltakerId")
                        .arg(zeroNoticeSums(), noticeSums(), notDeleted(QString())),
                    {},
                    {}});
}
