#pragma once

#include "sqlparametre.h"

#include <QAbstractTableModel>
#include <QSqlRecord>

#include <functional>

// A named read-only query: its statement and bound values, the rows it read
// and an optional row filter. Opening reads every row and lets the statement
// go at once, so no open cursor holds a read lock on the shared database.
// It is also the table model that lists and lookup boxes bind to.
class Sporring : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Radfilter = std::function<bool(const QSqlRecord &rad)>;

    Sporring(const QString &navn, const QString &forbindelse, QObject *parent = nullptr);

    QString navn() const { return m_navn; }
    QString forbindelse() const { return m_forbindelse; }
    QString sql() const { return m_sql; }
    const SqlParametre &parametre() const { return m_parametre; }

    // Replaces the statement; a different text (ignoring surrounding blanks)
    // or different values close the query.
    void settSql(const QString &sql, const SqlParametre &parametre = {});

    // A filter hides rows without re-reading; its name tells filters apart.
    // An empty name switches filtering off.
    void settFilter(const QString &filterNavn, Radfilter test);
    QString filterNavn() const { return m_filterNavn; }

    // Runs the statement (again when open). False with feil() on failure;
    // the query is then closed and empty.
    bool apne();
    void lukk();
    bool erApen() const { return m_apen; }
    QString feil() const { return m_feil; }

    // Rows that pass the filter.
    int antall() const { return int(m_synlige.size()); }
    QSqlRecord kolonner() const { return m_kolonner; }
    QSqlRecord rad(int rad) const;
    QVariant verdi(int rad, const QString &kolonne) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void filtrer();

    QString m_navn;
    QString m_forbindelse;
    QString m_sql;
    SqlParametre m_parametre;
    QString m_filterNavn;
    Radfilter m_filter;
    bool m_apen = false;
    QString m_feil;
    QSqlRecord m_kolonner;
    QList<QVariantList> m_rader;
    QList<int> m_synlige;
};
