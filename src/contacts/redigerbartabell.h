#pragma once

#include "foundation/datasett.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVariantMap>

// The rows a form's grid lists from one table (a contact's relations, a
// group's members), read by a statement with bound values, with some
// columns edited in place. An edit goes into the row's dataset
// (datasett()), which the screen hands to the edit tracking: it stays
// pending until saved (by editing another row, the save command, the
// auto-save or a screen change) or undone.
class RedigerbarTabell : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Kolonne
    {
        QString felt;
        QString tittel;
        bool redigerbar = false;
    };

    // `tabell` is the table the rows are written to; only the editable
    // columns and the soft-delete columns are written.
    RedigerbarTabell(const QString &forbindelse, const QString &tabell, const QList<Kolonne> &kolonner,
                     QObject *parent = nullptr);

    // The statement: Id, every column's field and whatever else callers read with verdi().
    void settSql(const QString &sql, const QVariantMap &verdier);
    // Reads the rows; false (feil()) on a database error, the grid is then
    // empty. A pending edit is not read over (false).
    bool les();
    QString feil() const { return m_feil; }

    int id(int rad) const;
    int radForId(int id) const;
    QVariant verdi(int rad, const QString &felt) const;

    // Writes a new row with these values at once, then re-reads; its row, or -1 (feil()).
    int leggTil(const QList<std::pair<QString, QVariant>> &verdier);
    // The recycle-bin marking of a row (a pending edit is saved first), then a re-read.
    bool flyttTilSoppel(int rad, const QString &navn, const QString &sted, const QString &slettetAv);

    void settSkrivebeskyttet(bool skrivebeskyttet);
    bool skrivebeskyttet() const { return m_skrivebeskyttet; }
    Datasett &datasett() { return m_datasett; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    bool lagreVentende();
    void hentFraDatasett();

    QString m_forbindelse;
    QList<Kolonne> m_kolonner;
    Datasett m_datasett;
    QString m_sql;
    QVariantMap m_verdier;
    QStringList m_feltnavn;
    QList<QVariantList> m_rader;
    bool m_skrivebeskyttet = false;
    QString m_feil;
};
