/*
 * Builds the SELECT of a user-defined report from its chosen fields. bygg reads the shown fields
 * in order to get the select list, captions and widths, then reads the sort fields. fraDel starts
 * from participants, their contact and their live agreements. It then adds only the joins whose
 * alias appears as "alias." in some expression, plus the joins those depend on. The WHERE part
 * stays a placeholder for the caller to fill.
 */
#include "rapportsql.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// A join the report may need: the alias the merge fields use, its SQL, and
// the aliases it builds on.
struct Kobling
{
    const char *alias;
    const char *sql;
    // The aliases that must be joined first because this join's ON clause uses them.
    QStringList bygger;
};

const QList<Kobling> &koblinger()
{
    // Joins are emitted in this order, so each one follows those it builds on: b_Poststed after
    // d_Bedrift, ansvarlig after dans, arbeidsleder after darb.
    static const QList<Kobling> k = {
        {"d_Bedrift", "LEFT JOIN d_Bedrift ON d_Bedrift.Id = (SELECT MIN(Id) FROM d_Bedrift)", {}},
        {"b_Poststed", "LEFT JOIN s_Poststed b_Poststed ON b_Poststed.PostNr = d_Bedrift.PostNr", {"d_Bedrift"}},
        {"s_Poststed", "LEFT JOIN s_Poststed ON s_Poststed.PostNr = d_Kontakt.PostNr", {}},
        {"d_DeltakerBakgrunn", "LEFT JOIN d_DeltakerBakgrunn ON d_DeltakerBakgrunn.DeltakerId = d_Deltaker.Id "
                               "AND COALESCE(d_DeltakerBakgrunn.Deleted, FALSE) = FALSE", {}},
        {"d_Ordning", "LEFT JOIN d_Ordning ON d_Ordning.Id = d_Avtale.OrdningId AND COALESCE(d_Ordning.Deleted, FALSE) = FALSE", {}},
        {"saksbeh", "LEFT JOIN d_Kontakt saksbeh ON saksbeh.Id = d_Avtale.SaksbehandlerAetatId "
                    "AND COALESCE(saksbeh.Deleted, FALSE) = FALSE", {}},
        {"dans", "LEFT JOIN d_Deltaker dans ON dans.Id = d_Avtale.Kontakt1Id AND COALESCE(dans.Deleted, FALSE) = FALSE", {}},
        {"ansvarlig", "LEFT JOIN d_Kontakt ansvarlig ON ansvarlig.Id = dans.KontaktId", {"dans"}},
        {"darb", "LEFT JOIN d_Deltaker darb ON darb.Id = d_Avtale.Kontakt2Id AND COALESCE(darb.Deleted, FALSE) = FALSE", {}},
        {"arbeidsleder", "LEFT JOIN d_Kontakt arbeidsleder ON arbeidsleder.Id = darb.KontaktId", {"darb"}},
        {"nav", "LEFT JOIN d_Kontakt nav ON nav.Id = d_Avtale.NAVId AND COALESCE(nav.Deleted, FALSE) = FALSE", {}},
        {"fastlege", "LEFT JOIN d_Kontakt fastlege ON fastlege.Id = d_Avtale.FastlegeID AND COALESCE(fastlege.Deleted, FALSE) = FALSE", {}},
        {"lon", "LEFT JOIN d_Lonnstrinn lon ON lon.Id = d_Avtale.Lonn", {}},
        {"d_Avdeling", "LEFT JOIN d_Avdeling ON d_Avdeling.Id = d_Avtale.AvdelingId AND COALESCE(d_Avdeling.Deleted, FALSE) = FALSE", {}},
        {"sti", "LEFT JOIN d_Stilling sti ON sti.Id = d_Avtale.StillingId", {}},
        {"tim", "LEFT JOIN d_OppsettTimer tim ON tim.Id = d_Avtale.TimerPrUke", {}},
        {"slu", "LEFT JOIN s_SluttArsak slu ON slu.Id = d_Avtale.SluttArsak", {}},
    };
    return k;
}

bool nevner(const QStringList &uttrykk, const QString &alias)
{
    // Matches the alias as a whole word followed by a dot, in any case; e.g. "dans" matches
    // "DANS.Fornavn" but not "xdans.Navn".
    const QRegularExpression re(QStringLiteral("\\b") + QRegularExpression::escape(alias) + QStringLiteral("\\."),
                                QRegularExpression::CaseInsensitiveOption);
    return std::any_of(uttrykk.cbegin(), uttrykk.cend(), [&](const QString &u) { return re.match(u).hasMatch(); });
}

}

QString RapportSql::fraDel(const QStringList &uttrykk)
{
    QSet<QString> med;
    for (const Kobling &k : koblinger())
        if (nevner(uttrykk, QLatin1String(k.alias))) {
            med.insert(QLatin1String(k.alias));
            // Dependencies go only one level deep; none of the aliases listed as a dependency has
            // dependencies of its own.
            for (const QString &b : k.bygger)
                med.insert(b);
        }
    // These base joins are always present; the LEFT JOIN keeps participants who have no live
    // agreement.
    QStringList deler = {
        QStringLiteral("FROM d_Deltaker"),
        QStringLiteral("INNER JOIN d_Kontakt ON d_Kontakt.Id = d_Deltaker.KontaktId"),
        QStringLiteral("LEFT JOIN d_Avtale ON d_Avtale.DeltakerId = d_Deltaker.Id AND COALESCE(d_Avtale.Deleted, FALSE) = FALSE"),
    };
    // Looping over koblinger() rather than the set keeps the table's dependency order.
    for (const Kobling &k : koblinger())
        if (med.contains(QLatin1String(k.alias)))
            deler.append(QLatin1String(k.sql));
    return deler.join(QLatin1Char(' '));
}

std::optional<RapportSql> RapportSql::bygg(const QSqlDatabase &db, int rapportId, const QStringList &ekstraUttrykk)
{
    // NULL Vis counts as shown when building.
    const QString feltSql = QStringLiteral(
        "SELECT f.Felt, f.FletteNavn, f.FletteTittel, rf.Vis, rf.Tittel, rf.FeltBredde FROM s_FletteFelt f "
        "INNER JOIN d_RapportFelt rf ON f.Id = rf.FlettefeltId WHERE rf.RapportId = ? "
        "AND (rf.Vis IS NULL OR rf.Vis = TRUE) ORDER BY rf.Nr, rf.Id");
    QSqlQuery q(db);
    q.prepare(feltSql);
    q.addBindValue(rapportId);
    if (!q.exec()) {
        loggSqlFeil(feltSql, q.lastError());
        return std::nullopt;
    }
    RapportSql r;
    QStringList utvalg;
    // The shown fields are added to the selection expressions. Sort fields must also be shown,
    // because the sort query requires Vis, so their tables are covered too.
    QStringList uttrykk = ekstraUttrykk;
    while (q.next()) {
        const QString felt = PostVerdi::tekst(q.value(0)).trimmed();
        const QString navn = PostVerdi::tekst(q.value(1)).trimmed();
        utvalg.append(felt + QStringLiteral(" AS ") + navn);
        uttrykk.append(felt);
        r.kolonner.append(navn);
        const QString tittel = PostVerdi::tekst(q.value(4)).trimmed();
        // For the caption, a NULL Vis keeps the alias; otherwise the report's own title is used,
        // falling back to the merge field's FletteTittel.
        r.titler.append(q.value(3).isNull() ? navn : (tittel.isEmpty() ? PostVerdi::tekst(q.value(2)) : tittel));
        // Negative widths are clamped to 0, which means an even share.
        r.bredder.append(qMax(0, PostVerdi::heltall(q.value(5))));
    }
    // With no shown fields, r.sql stays empty, which callers treat as nothing to run, and the sort
    // query is skipped.
    if (utvalg.isEmpty())
        return r;

    // Sort part: priority, NULL last (9999), then the field's Id; never on a
    // field whose merge field does not allow it.
    const QString sortSql = QStringLiteral(
        "SELECT ff.FletteNavn, rf.Sortering, COALESCE(rf.SorteringNr, 9999) AS Prioritet, ff.Felt FROM d_RapportFelt rf "
        "LEFT JOIN s_FletteFelt ff ON rf.FlettefeltId = ff.Id WHERE rf.RapportId = ? AND rf.Sortering > 0 "
        "AND (ff.TillattSortering IS NULL OR ff.TillattSortering = TRUE) AND (rf.Vis IS NULL OR rf.Vis = TRUE) "
        "ORDER BY 3, rf.Id");
    QSqlQuery s(db);
    s.prepare(sortSql);
    s.addBindValue(rapportId);
    if (!s.exec()) {
        loggSqlFeil(sortSql, s.lastError());
        return std::nullopt;
    }
    QStringList sortering;
    while (s.next())
        sortering.append(PostVerdi::tekst(s.value(0)).trimmed()
                         + (PostVerdi::heltall(s.value(1)) == 1 ? QString() : QStringLiteral(" DESC")));

    // The placeholder sits after the joins and before ORDER BY, so the caller's WHERE text lands
    // in the right place.
    r.sql = QStringLiteral("SELECT ") + utvalg.join(QLatin1Char(',')) + QLatin1Char(' ') + fraDel(uttrykk)
            + QLatin1Char(' ') + Plassholder;
    if (!sortering.isEmpty())
        r.sql += QStringLiteral(" ORDER BY ") + sortering.join(QLatin1Char(','));
    return r;
}
