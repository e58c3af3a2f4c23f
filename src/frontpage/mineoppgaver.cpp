/*
 * Reads the user's open tasks from d_Logg with the task id of each row, and turns a row's id into
 * the form code that opens the task.
 */
#include "mineoppgaver.h"

#include "foundation/sqlvalue.h"

MineOppgaver::MineOppgaver(const QString &forbindelse, QObject *parent)
    : Panelmodell(forbindelse, {QStringLiteral("Dato"), QStringLiteral("Tittel"), QStringLiteral("Frist")}, parent)
{
}

QString MineOppgaver::sql()
{
    // Tasks without a deadline sort last (CASE gives 1), then the latest deadline comes first,
    // then the newest Id; an Utfort that is NULL counts as not done.
    return QStringLiteral(
        "SELECT Id, DatoReg, Tittel, DatoFrist FROM d_Logg "
        "WHERE COALESCE(Utfort, FALSE) = FALSE AND Oppgave = TRUE AND BrukerId = :bruker "
        "AND (Deleted = FALSE OR Deleted IS NULL) "
        "ORDER BY CASE WHEN DatoFrist IS NULL THEN 1 ELSE 0 END, DatoFrist DESC, Id DESC");
}

void MineOppgaver::oppdater(int brukerId)
{
    const auto rader = les(sql(), SqlParametre(QVariantMap {{QStringLiteral(":bruker"), brukerId}}));
    if (!rader) {
        tom();
        return;
    }
    QList<QVariantList> vist;
    QList<int> ider;
    for (const QVariantList &r : *rader) {
        ider.append(r.at(0).toInt());
        // The registered timestamp is cut to its date, so the panel shows it in the short date
        // format.
        vist.append({SqlValue::toTimestamp(r.at(1)).date(), SqlValue::toText(r.at(2)), SqlValue::toDate(r.at(3))});
    }
    settRader(vist, ider);
}

QString MineOppgaver::skjemaKode(int rad) const
{
    const int oppgave = id(rad);
    // Row 42's id 42 gives "SOP:Id=42"; a row without an id (0) gives an empty code.
    return oppgave > 0 ? QStringLiteral("SOP:Id=") + QString::number(oppgave) : QString();
}
