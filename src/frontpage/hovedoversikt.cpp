#include "hovedoversikt.h"

#include "participants/aktivavtale.h"

#include "foundation/sqlvalue.h"

Hovedoversikt::Hovedoversikt(const QString &forbindelse, QObject *parent)
    : Panelmodell(forbindelse, {QStringLiteral("Hovedoversikt"), QStringLiteral("Antall")}, parent)
{
}

QString Hovedoversikt::sql()
{
    // The three agreement counts come from one pass over the current
    // agreements of live participants; an agreement whose scheme is gone
    // counts as neither ordinary nor on a scheme. The journal counts read
    // only the deleted flag's index (COALESCE keeps it one index scan).
    return QStringLiteral(
               "SELECT COALESCE(SUM(CASE WHEN o.Kode = 'ORD' THEN 1 ELSE 0 END), 0), "
               "COALESCE(SUM(CASE WHEN a.DeltakerId IN (SELECT l.Kontakt2Id FROM d_Avtale l "
               "WHERE COALESCE(l.Deleted, FALSE) = FALSE) THEN 1 ELSE 0 END), 0), "
               "COALESCE(SUM(CASE WHEN o.Id IS NOT NULL AND COALESCE(o.Kode, '') <> 'ORD' THEN 1 ELSE 0 END), 0), "
               "(SELECT COUNT(*) FROM d_Logg g WHERE COALESCE(g.Deleted, FALSE) = FALSE), "
               "(SELECT COUNT(*) FROM d_Logg g WHERE COALESCE(g.Deleted, FALSE) = FALSE AND g.ErSkjema = TRUE) "
               "FROM d_Avtale a JOIN d_Deltaker d ON d.Id = a.DeltakerId LEFT JOIN d_Ordning o ON o.Id = a.OrdningId "
               "WHERE (a.Deleted IS NULL OR a.Deleted = FALSE) AND (d.Deleted IS NULL OR d.Deleted = FALSE) AND ")
        + AktivAvtale::periodeSql(QStringLiteral("a"), QStringLiteral(":fra"), QStringLiteral(":til"));
}

void Hovedoversikt::oppdater(const QDate &idag)
{
    const QVariantMap verdier {{QStringLiteral(":fra"), SqlValue::date(idag)}, {QStringLiteral(":til"), SqlValue::date(idag)}};
    const auto rader = les(sql(), SqlParametre(verdier));
    if (!rader || rader->isEmpty()) {
        tom();
        return;
    }
    const QVariantList &r = rader->first();
    const QStringList tekster {QStringLiteral("Ordinære ansatte"), QStringLiteral("Aktive arbeidsledere"),
                               QStringLiteral("På tiltaksordning"), QStringLiteral("Sum loggføringer"),
                               QStringLiteral("Sum skjema")};
    QList<QVariantList> vist;
    for (int i = 0; i < tekster.size(); ++i)
        vist.append({tekster.at(i), r.at(i).toInt()});
    settRader(vist);
}
