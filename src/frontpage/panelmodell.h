#pragma once

#include "foundation/sqlparametre.h"

#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QStringList>

#include <optional>

// What every panel of the front page shares: a read-only table of the rows
// one statement gave, with its column titles and, per row, the id a double
// click or a click opens. A statement that fails leaves the panel empty (so
// the grid shows its empty text) and is logged.
class Panelmodell : public QAbstractTableModel
{
    Q_OBJECT

public:
    Panelmodell(const QString &forbindelse, const QStringList &titler, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The value as read (dates as QDate), and the row's id (0 when none).
    QVariant verdi(int rad, int kolonne) const;
    int id(int rad) const;
    // The last refresh failed.
    bool feilet() const { return m_feilet; }

protected:
    QSqlDatabase db() const;
    // Every row of the statement, or nullopt (logged) when it fails.
    std::optional<QList<QVariantList>> les(const QString &sql, const SqlParametre &parametre) const;
    // Replaces the rows; ider is empty or has one id per row.
    void settRader(const QList<QVariantList> &rader, const QList<int> &ider = {});
    // A failed refresh: no rows.
    void tom();
    // One value changed after it was written.
    void endreVerdi(int rad, int kolonne, const QVariant &verdi);

private:
    QString m_forbindelse;
    QStringList m_titler;
    QList<QVariantList> m_rader;
    QList<int> m_ider;
    bool m_feilet = false;
};
