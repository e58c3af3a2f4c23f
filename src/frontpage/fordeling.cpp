/*
 * Fills the distribution panel per scheme or per department. The constructor chooses the first
 * header by Slag, and sql() builds a two-level grouped statement for that Slag. oppdater() binds
 * today's date to four placeholders, labels and sorts the rows, and passes them with their ids to
 * settRader(). The result columns shift with Slag, since a scheme row carries an extra code
 * column, and oppdater() reads them by that layout.
 */
#include "fordeling.h"

#include "participants/aktivavtale.h"

#include "foundation/norskrekkefolge.h"
#include "foundation/sqlvalue.h"

#include <algorithm>

Fordeling::Fordeling(Slag slag, const QString &forbindelse, QObject *parent)
    : Panelmodell(forbindelse,
                  {slag == Slag::Ordning ? QStringLiteral("Per tiltaksordning") : QStringLiteral("Per avdeling"),
                   QStringLiteral("Antall besatt"), QStringLiteral("Antall ledige"), QStringLiteral("På venteliste")},
                  parent),
      m_slag(slag)
{
}

QString Fordeling::sql(Slag slag)
{
    // The agreements are counted per key first and joined to their scheme or
    // department after, so the join runs once per group, not per agreement.
    // Keys that name no live row fold into one "without" line (id 0).
    // Two copies of the period rule: a placeholder is not used twice in one statement.
    const QString gjeldendeTelt = AktivAvtale::periodeSql(QStringLiteral("a"), QStringLiteral(":fra1"), QStringLiteral(":til1"));
    const QString gjeldendeMed = AktivAvtale::periodeSql(QStringLiteral("a"), QStringLiteral(":fra2"), QStringLiteral(":til2"));
    const QString venter = QStringLiteral("(a.DatoFra IS NULL AND a.DatoTil IS NULL)");
    const bool ordning = slag == Slag::Ordning;
    const QString kolonner = ordning ? QStringLiteral("COALESCE(o.Id, 0), o.Navn, o.Kode")
                                     : QStringLiteral("COALESCE(o.Id, 0), o.Navn");
    const QString nokkel = ordning ? QStringLiteral("a.OrdningId") : QStringLiteral("a.AvdelingId");
    const QString tabell = ordning ? QStringLiteral("d_Ordning") : QStringLiteral("d_Avdeling");
    // The inner query sums Besatt and Venter per key. The outer one joins the scheme or department
    // and groups again on the output columns. A NULL key, or a key with no matching row, gets NULL
    // names and id 0 through COALESCE, so all such keys land in one group. Output for Ordning is
    // id, name, code, besatt, venter; for Avdeling it is id, name, besatt, venter.
    return QStringLiteral("SELECT ") + kolonner + QStringLiteral(", SUM(x.Besatt), SUM(x.Venter) FROM (SELECT ") + nokkel
        + QStringLiteral(" AS Id, SUM(CASE WHEN ") + gjeldendeTelt + QStringLiteral(" THEN 1 ELSE 0 END) AS Besatt, SUM(CASE WHEN ")
        + venter + QStringLiteral(" THEN 1 ELSE 0 END) AS Venter FROM d_Avtale a JOIN d_Deltaker d ON d.Id = a.DeltakerId ")
        + QStringLiteral("WHERE (a.Deleted IS NULL OR a.Deleted = FALSE) AND (d.Deleted IS NULL OR d.Deleted = FALSE) AND (")
        + gjeldendeMed + QStringLiteral(" OR ") + venter + QStringLiteral(") GROUP BY ") + nokkel
        + QStringLiteral(") x LEFT JOIN ") + tabell + QStringLiteral(" o ON o.Id = x.Id GROUP BY ") + kolonner;
}

void Fordeling::oppdater(const QDate &idag)
{
    // All four names carry the same day, because each copy of the period rule needs its own pair.
    const QVariantMap verdier {{QStringLiteral(":fra1"), SqlValue::date(idag)}, {QStringLiteral(":til1"), SqlValue::date(idag)},
                               {QStringLiteral(":fra2"), SqlValue::date(idag)}, {QStringLiteral(":til2"), SqlValue::date(idag)}};
    const auto rader = les(sql(m_slag), SqlParametre(verdier));
    if (!rader) {
        tom();
        return;
    }
    const bool ordning = m_slag == Slag::Ordning;
    struct Linje
    {
        int id;
        QString tekst;
        int besatt;
        int venter;
    };
    QList<Linje> linjer;
    for (const QVariantList &r : *rader) {
        const int id = r.at(0).toInt();
        const QString navn = SqlValue::toText(r.at(1)).trimmed();
        QString tekst;
        // Id 0 or a NULL name both get the "without" label. A scheme's text is its trimmed name
        // followed by its trimmed code in parentheses.
        if (id == 0 || r.at(1).isNull())
            tekst = ordning ? QStringLiteral("- Uten tiltaksordning -") : QStringLiteral("- Uten avdeling -");
        else if (ordning)
            tekst = navn + QStringLiteral(" (") + SqlValue::toText(r.at(2)).trimmed() + QLatin1Char(')');
        else
            tekst = navn;
        // The counts start after the code column for a scheme (index 3), or right after the name
        // for a department (index 2).
        const int k = ordning ? 3 : 2;
        linjer.append({id, tekst, r.at(k).toInt(), r.at(k + 1).toInt()});
    }
    const NorskRekkefolge rekkefolge;
    // The sort is by display text only, so the "without" line sorts among the others by its own
    // text. stable_sort keeps the statement's order for equal texts.
    std::stable_sort(linjer.begin(), linjer.end(), [&rekkefolge](const Linje &a, const Linje &b) {
        return rekkefolge.gyldig() ? rekkefolge.sammenlign(a.tekst, b.tekst) < 0 : a.tekst < b.tekst;
    });
    QList<QVariantList> vist;
    QList<int> ider;
    for (const Linje &l : std::as_const(linjer)) {
        // The "Antall ledige" column is an empty QVariant in every row, and the ids stay parallel
        // to the rows.
        vist.append({l.tekst, l.besatt, QVariant(), l.venter});
        ider.append(l.id);
    }
    settRader(vist, ider);
}
