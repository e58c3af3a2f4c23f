#include "hovedoversikt.h"

#include "participants/aktivavtale.h"

#include "foundation/sqlvalue.h"

namespace {

// Current agreements of live participants, joined to their scheme; n tells
// the placeholders of one subquery apart.
QString gjeldende(const QString &ordningJoin, int n)
{
    return QStringLiteral("SELECT COUNT(*) FROM d_Avtale a JOIN d_Deltaker d ON d.Id = a.DeltakerId ") + ordningJoin
        + QStringLiteral(" WHERE (a.Deleted IS NULL OR a.Deleted = FALSE) AND (d.Deleted IS NULL OR d.Deleted = FALSE) AND ")
        + AktivAvtale::periodeSql(QStringLiteral("a"), QStringLiteral(":fra%1").arg(n), QStringLiteral(":til%1").arg(n));
}

}

Hovedoversikt::Hovedoversikt(const QString &forbindelse, QObject *parent)
    : Panelmodell(forbindelse, {QStringLiteral("Hovedoversikt"), QStringLiteral("Antall")}, parent)
{
}

QString Hovedoversikt::sql()
{
    const QString ordning = QStringLiteral("JOIN d_Ordning o ON o.Id = a.OrdningId");
    return QStringLiteral("SELECT (") + gjeldende(ordning, 1) + QStringLiteral(" AND o.Kode = 'ORD'), (")
        + gjeldende(QString(), 2)
        + QStringLiteral(" AND EXISTS (SELECT 1 FROM d_Avtale l WHERE l.Kontakt2Id = a.DeltakerId "
                         "AND (l.Deleted IS NULL OR l.Deleted = FALSE))), (")
        + gjeldende(ordning, 3) + QStringLiteral(" AND COALESCE(o.Kode, '') <> 'ORD'), ")
        + QStringLiteral("(SELECT COUNT(*) FROM d_Logg g WHERE g.Deleted IS NULL OR g.Deleted = FALSE), "
                         "(SELECT COUNT(*) FROM d_Logg g WHERE (g.Deleted IS NULL OR g.Deleted = FALSE) AND g.ErSkjema = TRUE)");
}

void Hovedoversikt::oppdater(const QDate &idag)
{
    QVariantMap verdier;
    for (int n = 1; n <= 3; ++n) {
        verdier.insert(QStringLiteral(":fra%1").arg(n), SqlValue::date(idag));
        verdier.insert(QStringLiteral(":til%1").arg(n), SqlValue::date(idag));
    }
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
