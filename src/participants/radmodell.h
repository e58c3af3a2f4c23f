#pragma once

#include "foundation/datasett.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QVariant>

// The rows of one of the participant's tables (background lines,
// adaptations and diagnoses) as a grid edits them in place: the rows of the
// participant that are not deleted, in the order they were added. An edit
// goes into the row's dataset (datasett(), which the screen hands to the
// edit tracking) and stays pending until saved - by editing another row,
// the save command, the auto-save or a screen change - or undone.
class Radmodell : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Valg
    {
        QVariant verdi;
        QString tekst;
    };
    struct Kolonne
    {
        QString felt;
        QString tittel;
        // A column with choices shows the text of the value stored.
        QList<Valg> valg;
    };

    // `felter` are the table's editable columns (DeltakerId among them),
    // typed by Datasettbeskrivelse; the soft-delete columns are added.
    Radmodell(const QString &forbindelse, const QString &tabell, const QList<DatasettFelt> &felter,
              const QList<Kolonne> &kolonner, QObject *parent = nullptr);

    // Reads the participant's rows; false (and feil()) on a database error,
    // the grid is then empty. A pending edit is saved first.
    bool les(int deltakerId);
    int deltakerId() const { return m_deltakerId; }

    // A new row with these values, written at once. Its row, or -1 (feil()).
    int nyRad(const QVariantMap &verdier);
    // Moves the row to the recycle bin under `navn` from `sted`.
    bool slettRad(int rad, const QString &navn, const QString &sted, const QString &slettetAv);

    int id(int rad) const;
    int radForId(int id) const;
    QVariant verdi(int rad, const QString &felt) const;
    const QList<Kolonne> &kolonner() const { return m_kolonner; }

    void settSkrivebeskyttet(bool skrivebeskyttet);
    bool skrivebeskyttet() const { return m_skrivebeskyttet; }
    Datasett &datasett() { return m_datasett; }
    QString feil() const { return m_feil; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Rad
    {
        int id = 0;
        QHash<QString, QVariant> verdier;
    };

    bool erLogisk(int kolonne) const;
    const DatasettFelt *felt(const QString &navn) const;
    // Saves an edit pending on another row and loads this one.
    bool forbered(int rad);
    bool lagreVentende();
    void hentFraDatasett();

    QString m_forbindelse;
    QString m_tabell;
    QList<DatasettFelt> m_felter;
    QList<Kolonne> m_kolonner;
    Datasett m_datasett;
    QList<Rad> m_rader;
    int m_deltakerId = 0;
    bool m_skrivebeskyttet = false;
    QString m_feil;
};
