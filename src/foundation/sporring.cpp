/*
 * A read-only table model over one SQL statement. settSql stores the statement and bound values,
 * and apne runs it forward-only and copies every row into m_rader. It keeps the result's record,
 * with its values cleared, as the column template in m_kolonner. filtrer builds m_synlige, the
 * indices of rows that pass the filter. rad, verdi and data all map a visible row through
 * m_synlige. Each change of rows happens between beginResetModel and endResetModel.
 */
#include "sporring.h"

#include "sqlsetning.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

Sporring::Sporring(const QString &navn, const QString &forbindelse, QObject *parent)
    : QAbstractTableModel(parent), m_navn(navn), m_forbindelse(forbindelse)
{
}

void Sporring::settSql(const QString &sql, const SqlParametre &parametre)
{
    // The same text apart from surrounding blanks and equal parameters keep the open query and its
    // rows.
    if (sql.trimmed() == m_sql.trimmed() && parametre == m_parametre)
        return;
    lukk();
    m_sql = sql;
    m_parametre = parametre;
}

void Sporring::settFilter(const QString &filterNavn, Radfilter test)
{
    if (filterNavn.isEmpty() || !test) {
        m_filterNavn.clear();
        m_filter = nullptr;
    } else {
        m_filterNavn = filterNavn;
        m_filter = std::move(test);
    }
    // Changing the filter re-filters the rows already read, without going back to the database.
    beginResetModel();
    filtrer();
    endResetModel();
}

bool Sporring::apne()
{
    // The reset starts before anything is cleared, so views never see counts that disagree with
    // the data.
    beginResetModel();
    m_apen = false;
    m_feil.clear();
    m_kolonner.clear();
    m_rader.clear();
    m_synlige.clear();

    // false: an unopened connection is not opened here; it fails with "Databasen er ikke åpen".
    const QSqlDatabase db = QSqlDatabase::database(m_forbindelse, false);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    bool ok = db.isOpen();
    if (!ok)
        m_feil = QStringLiteral("Databasen er ikke åpen");
    else if (!SqlSetning::enSetning(m_sql)) {
        ok = false;
        m_feil = SqlSetning::flereSetningerFeil();
    } else if (!m_parametre.kjor(query, m_sql)) {
        ok = false;
        m_feil = query.lastError().text();
    }
    if (ok) {
        m_kolonner = query.record();
        for (int i = 0; i < m_kolonner.count(); ++i)
            m_kolonner.setValue(i, QVariant());
        const int n = m_kolonner.count();
        while (query.next()) {
            QVariantList verdier;
            verdier.reserve(n);
            for (int i = 0; i < n; ++i)
                verdier.append(query.value(i));
            m_rader.append(std::move(verdier));
        }
        // An error while fetching discards the rows read so far, leaving the query empty.
        if (query.lastError().isValid()) {
            ok = false;
            m_feil = query.lastError().text();
            m_kolonner.clear();
            m_rader.clear();
        }
    }
    query.finish();
    m_apen = ok;
    // Also runs after a failure, leaving m_synlige empty along with the rows.
    filtrer();
    endResetModel();
    return ok;
}

void Sporring::lukk()
{
    // Already closed and empty: nothing to reset, so no needless reset signals reach the views.
    if (!m_apen && m_rader.isEmpty())
        return;
    beginResetModel();
    m_apen = false;
    m_kolonner.clear();
    m_rader.clear();
    m_synlige.clear();
    endResetModel();
}

void Sporring::filtrer()
{
    m_synlige.clear();
    m_synlige.reserve(m_rader.size());
    for (int i = 0; i < m_rader.size(); ++i) {
        if (!m_filter) {
            m_synlige.append(i);
            continue;
        }
        // Each row is put into a copy of the template, so the filter can look values up by column
        // name.
        QSqlRecord post = m_kolonner;
        for (int c = 0; c < post.count(); ++c)
            post.setValue(c, m_rader[i][c]);
        if (m_filter(post))
            m_synlige.append(i);
    }
}

QSqlRecord Sporring::rad(int rad) const
{
    QSqlRecord post = m_kolonner;
    // A row outside the visible range gives the column template with null values.
    if (rad < 0 || rad >= m_synlige.size())
        return post;
    const QVariantList &verdier = m_rader[m_synlige[rad]];
    for (int c = 0; c < post.count(); ++c)
        post.setValue(c, verdier[c]);
    return post;
}

QVariant Sporring::verdi(int rad, const QString &kolonne) const
{
    const int c = m_kolonner.indexOf(kolonne);
    // An unknown column name or a row outside the visible range gives an invalid QVariant.
    if (c < 0 || rad < 0 || rad >= m_synlige.size())
        return {};
    return m_rader[m_synlige[rad]][c];
}

int Sporring::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_synlige.size());
}

int Sporring::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_kolonner.count();
}

QVariant Sporring::data(const QModelIndex &index, int role) const
{
    // A flat table: only valid indices with no parent reach the row lookup.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return m_rader[m_synlige[index.row()]][index.column()];
}

QVariant Sporring::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers give the column name; all else is left to the base class.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= m_kolonner.count())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_kolonner.fieldName(section);
}
