/*
 * Loads the day rows of one shift plan into a read-only table model. les runs one query joined to
 * the department names and turns each row into five display strings: the day number with its
 * optional name, start and end as hh:mm, hours with two decimals in Norwegian format, and the
 * department name. The strings are kept in m_rader, and data hands them out by row and column. A
 * model reset brackets the whole load, so views refresh once whatever the outcome. On a query
 * error the rows are dropped and the message is kept for feil().
 */
#include "turnusdager.h"

#include "foundation/decimal4.h"
#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"
#include "foundation/sqlparametre.h"
#include "foundation/sqlvalue.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Rows come out by DagNr, and rows that share a DagNr come out by Id, so the grid order is stable.
// The LEFT JOIN keeps rows with no department or an unknown one; their department name is then
// null and shows as an empty cell.
const QString Sql = QStringLiteral(
    "SELECT r.DagNr, r.DagNavn, r.StartTid, r.SluttTid, r.Timer, av.Navn "
    "FROM d_TurnusRad r LEFT JOIN d_Avdeling av ON av.Id = r.AvdelingId "
    "WHERE r.TurnusId = :turnus ORDER BY r.DagNr, r.Id");

// A null or invalid time gives an empty cell rather than a placeholder time such as 00:00.
QString klokkeslett(const QVariant &v)
{
    const QTime t = SqlValue::toTime(v);
    return t.isValid() ? t.toString(QStringLiteral("hh:mm")) : QString();
}

}

Turnusdager::Turnusdager(QObject *parent) : QAbstractTableModel(parent) {}

bool Turnusdager::les(const QSqlDatabase &db, int turnusId)
{
    m_feil.clear();
    beginResetModel();
    m_rader.clear();
    bool ok = true;
    // A turnusId of 0 or less skips the query entirely: the model resets to no rows and les
    // returns true.
    if (turnusId > 0) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        ok = SqlParametre(QVariantMap {{QStringLiteral(":turnus"), turnusId}}).kjor(q, Sql);
        while (ok && q.next()) {
            const QString navn = PostVerdi::tekst(q.value(1));
            // Example: DagNr 3 with DagNavn "Mandag" shows "3 Mandag"; with no name the cell shows
            // just "3".
            const QString dag = navn.isEmpty() ? QString::number(q.value(0).toInt())
                                               : QString::number(q.value(0).toInt()) + QStringLiteral(" ") + navn;
            // Null hours stay empty rather than showing 0. Example: 7.5 becomes "7,50", with the
            // Norwegian decimal comma and always two decimals.
            const QString timer = q.value(4).isNull()
                ? QString()
                : QLocale(QLocale::NorwegianBokmal).toString(Decimal4::fromVariant(q.value(4)).toDouble(), 'f', 2);
            m_rader.append({dag, klokkeslett(q.value(2)), klokkeslett(q.value(3)), timer, PostVerdi::tekst(q.value(5))});
        }
        // This also catches an error raised while stepping through the rows after kjor succeeded.
        // Any rows read before the error are dropped, so the grid never shows part of a plan.
        if (!ok || q.lastError().isValid()) {
            loggSqlFeil(Sql, q.lastError());
            m_feil = q.lastError().text();
            m_rader.clear();
            ok = false;
        }
    }
    endResetModel();
    return ok;
}

int Turnusdager::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rader.size());
}

int Turnusdager::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : AntallKolonner;
}

QVariant Turnusdager::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Only the Timer column is right-aligned, so the decimal commas line up.
    if (role == Qt::TextAlignmentRole && index.column() == Timer)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    // The column index is used directly as the position in the row's string list, which was filled
    // in the order of the Kolonne enum.
    return m_rader[index.row()][index.column()];
}

QVariant Turnusdager::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList titler {QStringLiteral("Turnusdag"), QStringLiteral("Klokkeslett, start"),
                                     QStringLiteral("Klokkeslett, slutt"), QStringLiteral("Timer"),
                                     QStringLiteral("Avdeling")};
    // Vertical headers, other roles and out-of-range sections fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= titler.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return titler[section];
}
