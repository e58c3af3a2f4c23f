#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>
#include <QVariant>

// The lower grid of the page "Turnus": the day rows (d_TurnusRad) of one
// shift plan by DagNr, with "Turnusdag", "Klokkeslett, start",
// "Klokkeslett, slutt" (hours and minutes), "Timer" and "Avdeling" (the
// department's name). Read-only.
class Turnusdager : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Kolonne { Dag, Start, Slutt, Timer, Avdeling, AntallKolonner };

    explicit Turnusdager(QObject *parent = nullptr);

    // The plan's days; no plan (0) gives none. False (feil()) on a database error.
    bool les(const QSqlDatabase &db, int turnusId);
    QString feil() const { return m_feil; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<QStringList> m_rader;
    QString m_feil;
};
