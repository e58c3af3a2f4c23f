// The views as older versions defined them. Before v5 no table had the
// soft-delete columns, so these read every row; the absence summaries
// counted four notice groups until v44 added the fifth.
#include "olderforms.h"
#include "schemahistory.h"

namespace {

// One group of absence notices in the summaries: a column-name prefix and the MeldingTypeId values
// that count toward it.
struct NoticeGroup
{
    const char *prefix;
    // Placed verbatim inside IN (...), so it must be a comma-separated list of literal values,
    // such as "5, 7".
    const char *types;
};

// The order of the groups fixes the order of the summed columns, which sumColumns and sums must
// produce alike.
const QList<NoticeGroup> fourGroups{{"AntE", "1"}, {"AntS", "2"}, {"AntP", "5, 7"}, {"AntB", "3, 4"}};
// The same four groups in the same order, with AntSkoft added last.
const QList<NoticeGroup> fiveGroups{{"AntE", "1"}, {"AntS", "2"}, {"AntP", "5, 7"}, {"AntB", "3, 4"}, {"AntSkoft", "8, 12"}};

// Names three columns per group in the order sums() writes them. For fourGroups that gives 12
// names: AntEMld, AntEDgr, AntETim, AntSMld, and so on.
QStringList sumColumns(const QList<NoticeGroup> &groups)
{
    QStringList out;
    for (const NoticeGroup &g : groups)
        for (const char *suffix : {"Mld", "Dgr", "Tim"})
            out << QString::fromLatin1(g.prefix) + QString::fromLatin1(suffix);
    return out;
}

// Builds the SELECT list of sums. For each group it gives the number of notices, their days and
// their hours, each counted only where MeldingTypeId is in the group's list. Missing days or hours
// count as 0.
QString sums(const QList<NoticeGroup> &groups)
{
    QStringList parts;
    for (const NoticeGroup &g : groups) {
        // For AntP this is "CASE WHEN MeldingTypeId IN (5, 7) THEN ". Each of the three SUMs below
        // completes it with its value, ELSE 0 and END.
        const QString when = QStringLiteral("CASE WHEN MeldingTypeId IN (%1) THEN ").arg(QLatin1String(g.types));
        const QString p = QString::fromLatin1(g.prefix);
        parts << QStringLiteral("SUM(%1 1 ELSE 0 END) AS %2Mld").arg(when, p)
              << QStringLiteral("SUM(%1 COALESCE(MeldingDager, 0) ELSE 0 END) AS %2Dgr").arg(when, p)
              << QStringLiteral("SUM(%1 COALESCE(MeldingTimer, 0) ELSE 0 END) AS %2Tim").arg(when, p);
    }
    return parts.join(QStringLiteral(", "));
}

// The s_FravMld view as it was between since and until. It gives one row per participant, notice
// period and month of the start date. The columns list repeats the SELECT's names in the same
// order.
ViewDef fravMld(const QList<NoticeGroup> &groups, const QString &since, const QString &until)
{
    QStringList columns{QStringLiteral("DeltakerId"), QStringLiteral("MndFra"), QStringLiteral("MeldingDatoFra"),
                        QStringLiteral("MeldingDatoTil")};
    columns << sumColumns(groups);
    return {QStringLiteral("s_FravMld"), columns,
            QStringLiteral("SELECT DeltakerId, vt_maned(MeldingDatoFra) AS MndFra, MeldingDatoFra, MeldingDatoTil, %1 "
                           "FROM d_FraverMelding "
                           "GROUP BY vt_maned(MeldingDatoFra), DeltakerId, MeldingDatoFra, MeldingDatoTil")
                .arg(sums(groups)),
            since, until};
}

// The s_TimFrav view: hours from d_DeltakerTimer and notice sums from d_FraverMelding, stacked
// with UNION ALL. Both halves must give the same number of columns, in the same order.
ViewDef timFrav(const QString &since, const QString &until)
{
    QStringList columns{QStringLiteral("Dato"), QStringLiteral("Maned"), QStringLiteral("Ansatt"),
                        QStringLiteral("Planlagt"), QStringLiteral("Arbeid"), QStringLiteral("Gyldig"),
                        QStringLiteral("Ugyldig")};
    // Always five groups, since the only older form of this view starts at v46, after v44.
    const QStringList sumNames = sumColumns(fiveGroups);
    columns << sumNames;
    // The hours half has no notices, so it fills every sum column with 0. With five groups that is
    // 15 zeros. In the notice half, the four hour columns are 0 in turn.
    QStringList zeros;
    for (const QString &c : sumNames)
        zeros << QStringLiteral("0 AS ") + c;
    return {QStringLiteral("s_TimFrav"), columns,
            QStringLiteral("SELECT Dato, vt_maned(Dato) AS Maned, AnsattId AS Ansatt, "
                           "SUM(TimerPlanlagt) AS Planlagt, SUM(TimerArbeid) AS Arbeid, "
                           "SUM(TimerGyldig) AS Gyldig, SUM(TimerUgyldig) AS Ugyldig, %1 "
                           "FROM d_DeltakerTimer GROUP BY Dato, AnsattId "
                           "UNION ALL "
                           "SELECT MeldingDatoFra, vt_maned(MeldingDatoFra), DeltakerId, 0, 0, 0, 0, %2 "
                           "FROM d_FraverMelding GROUP BY MeldingDatoFra, DeltakerId")
                .arg(zeros.join(QStringLiteral(", ")), sums(fiveGroups)),
            since, until};
}

} // namespace

// Records when each current view appeared and appends the forms it had before. Each chain's ranges
// join end to end. For example, s_LkUpDeltKontakt has one form up to v5, one from v5 to v554, and
// the current one from v554.
void addOlderViews(SchemaDescription &s)
{
    SchemaHistory h(s);
    const QString v5 = QStringLiteral("v5");

    // Until v554 the name kept a blank in front when the first name was missing.
    h.viewSince("s_LkUpDeltKontakt", QStringLiteral("v554"))
        .olderView({QStringLiteral("s_LkUpDeltKontakt"),
                    {QStringLiteral("Id"), QStringLiteral("KId"), QStringLiteral("KontaktNavn"), QStringLiteral("OrdningId")},
                    QStringLiteral("SELECT d.Id AS Id, d.KontaktId AS KId, "
                                   "TRIM(COALESCE(k.Fornavn, '')) || ' ' || TRIM(COALESCE(k.Etternavn, '')) AS KontaktNavn, "
                                   "a.OrdningId AS OrdningId "
                                   "FROM d_Deltaker d "
                                   "LEFT JOIN d_Kontakt k ON k.Id = d.KontaktId "
                                   "LEFT JOIN d_Avtale a ON a.DeltakerId = d.Id AND (a.Deleted IS NULL OR a.Deleted = FALSE) "
                                   "WHERE (d.Deleted IS NULL OR d.Deleted = FALSE)"),
                    v5, QStringLiteral("v554")})
        .olderView({QStringLiteral("s_LkUpDeltKontakt"),
                    {QStringLiteral("Id"), QStringLiteral("KId"), QStringLiteral("KontaktNavn"), QStringLiteral("OrdningId")},
                    QStringLiteral("SELECT d.Id AS Id, d.KontaktId AS KId, "
                                   "TRIM(COALESCE(k.Fornavn, '')) || ' ' || TRIM(COALESCE(k.Etternavn, '')) AS KontaktNavn, "
                                   "a.OrdningId AS OrdningId "
                                   "FROM d_Deltaker d "
                                   "LEFT JOIN d_Kontakt k ON k.Id = d.KontaktId "
                                   "LEFT JOIN d_Avtale a ON a.DeltakerId = d.Id"),
                    {}, v5});

    // Before v5, s_LkUpSaksBeh read every agreement. Like the other pre-v5 forms, its older form
    // has no Deleted filter.
    h.viewSince("s_LkUpSaksBeh", v5)
        .olderView({QStringLiteral("s_LkUpSaksBeh"),
                    {QStringLiteral("DId"), QStringLiteral("SaksNavn")},
                    QStringLiteral("SELECT k.Id AS DId, "
                                   "TRIM(COALESCE(k.Fornavn, '')) || ' ' || TRIM(COALESCE(k.Etternavn, '')) AS SaksNavn "
                                   "FROM d_Avtale a INNER JOIN d_Kontakt k ON k.Id = a.SaksbehandlerAetatId"),
                    {}, v5});

    // Before v44 the hours summary had no day column.
    h.viewSince("s_DeltTimMld", QStringLiteral("v44"))
        .olderView({QStringLiteral("s_DeltTimMld"),
                    {QStringLiteral("Mnd"), QStringLiteral("AnsattId"), QStringLiteral("Planlagt"), QStringLiteral("Arbeid"),
                     QStringLiteral("FraverGyldig"), QStringLiteral("FraverUgyldig")},
                    QStringLiteral("SELECT vt_maned(Dato) AS Mnd, AnsattId, SUM(TimerPlanlagt) AS Planlagt, "
                                   "SUM(TimerArbeid) AS Arbeid, SUM(TimerGyldig) AS FraverGyldig, "
                                   "SUM(TimerUgyldig) AS FraverUgyldig "
                                   "FROM d_DeltakerTimer GROUP BY vt_maned(Dato), AnsattId"),
                    {}, QStringLiteral("v44")});

    // Two older forms: four groups until v44, then five groups from v44 until v5, where the
    // current form begins.
    h.viewSince("s_FravMld", v5)
        .olderView(fravMld(fourGroups, {}, QStringLiteral("v44")))
        .olderView(fravMld(fiveGroups, QStringLiteral("v44"), v5));

    // One older form, from v46 to v5; no form of this view is described before v46.
    h.viewSince("s_TimFrav", v5).olderView(timFrav(QStringLiteral("v46"), v5));
}
