/*
 * A table model whose rows are lists of read values, with a parallel list of ids. Subclasses read
 * through les and then hand the rows to settRader, or call tom when the read failed. Both reset
 * the whole model. endreVerdi changes a single cell after a successful write. data turns dates
 * into display text and right-aligns integers; the stored values stay as read.
 */
#include "panelmodell.h"

#include "foundation/dateformats.h"
#include "foundation/sqlfeil.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

Panelmodell::Panelmodell(const QString &forbindelse, const QStringList &titler, QObject *parent)
    : QAbstractTableModel(parent), m_forbindelse(forbindelse), m_titler(titler)
{
}

int Panelmodell::rowCount(const QModelIndex &parent) const
{
    // A flat table: no item has children.
    return parent.isValid() ? 0 : int(m_rader.size());
}

int Panelmodell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_titler.size());
}

QVariant Panelmodell::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const QVariant v = verdi(index.row(), index.column());
    if (role == Qt::DisplayRole) {
        // Dates are shown in the short date format, while EditRole keeps the QDate as read.
        if (v.metaType().id() == QMetaType::QDate)
            return v.toDate().toString(Datoformat::Kort);
        return v;
    }
    if (role == Qt::EditRole)
        return v;
    // Int and LongLong values are right-aligned.
    if (role == Qt::TextAlignmentRole && (v.metaType().id() == QMetaType::Int || v.metaType().id() == QMetaType::LongLong))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant Panelmodell::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal titles come from the list; vertical headers fall back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titler.size())
        return m_titler.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QVariant Panelmodell::verdi(int rad, int kolonne) const
{
    if (rad < 0 || rad >= m_rader.size())
        return {};
    const QVariantList &r = m_rader.at(rad);
    // A row shorter than the column asked for gives an invalid QVariant instead of reading past
    // its end.
    return kolonne >= 0 && kolonne < r.size() ? r.at(kolonne) : QVariant();
}

int Panelmodell::id(int rad) const
{
    // Gives 0 when no ids were given (settRader's default) or the row is out of range.
    return rad >= 0 && rad < m_ider.size() ? m_ider.at(rad) : 0;
}

QSqlDatabase Panelmodell::db() const
{
    // The false argument takes the named connection as it is without opening it.
    return QSqlDatabase::database(m_forbindelse, false);
}

std::optional<QList<QVariantList>> Panelmodell::les(const QString &sql, const SqlParametre &parametre) const
{
    QSqlQuery q(db());
    // Rows are read once, in order, so the query need not keep them for scrolling back.
    q.setForwardOnly(true);
    if (!parametre.kjor(q, sql)) {
        loggSqlFeil(sql, q.lastError());
        return std::nullopt;
    }
    QList<QVariantList> rader;
    const int kolonner = q.record().count();
    while (q.next()) {
        QVariantList rad;
        rad.reserve(kolonner);
        for (int k = 0; k < kolonner; ++k)
            rad.append(q.value(k));
        rader.append(rad);
    }
    // An error raised while stepping through the rows discards the rows already read.
    if (q.lastError().isValid()) {
        loggSqlFeil(sql, q.lastError());
        return std::nullopt;
    }
    return rader;
}

void Panelmodell::settRader(const QList<QVariantList> &rader, const QList<int> &ider)
{
    // The reset around the swap makes views re-read everything; a successful refresh also clears
    // the failed flag.
    beginResetModel();
    m_rader = rader;
    m_ider = ider;
    m_feilet = false;
    endResetModel();
}

void Panelmodell::tom()
{
    beginResetModel();
    m_rader.clear();
    m_ider.clear();
    m_feilet = true;
    endResetModel();
}

void Panelmodell::endreVerdi(int rad, int kolonne, const QVariant &verdi)
{
    // A cell out of range is ignored without a signal.
    if (rad < 0 || rad >= m_rader.size() || kolonne < 0 || kolonne >= m_rader.at(rad).size())
        return;
    m_rader[rad][kolonne] = verdi;
    emit dataChanged(index(rad, kolonne), index(rad, kolonne));
}
