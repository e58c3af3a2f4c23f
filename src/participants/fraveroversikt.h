#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>
#include <QVariant>

// The monthly summary of the page "Fraværsføring": one row per month of
// s_Ar for one participant and year, from the hour rows and the notices of
// s_TimFrav (a notice counts in the month and year of its first day).
// Columns "Måned", "Planlagt", "Arbeidet", "Gyldig fravær", "Ugyldig
// fravær" (days of undocumented absence), "Egenmeldinger",
// "Egenmeldingsdager", "Sykemeldinger", "Sykemeldingsdager". A month
// without data shows empty cells. Read-only.
class Fraveroversikt : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Kolonne { Maned, Planlagt, Arbeidet, Gyldig, UgyldigDager, Egenmeldinger, Egenmeldingsdager, Sykemeldinger,
                   Sykemeldingsdager, AntallKolonner };

    // The years the year list offers: 2000 to 2030.
    static QList<int> ar();

    explicit Fraveroversikt(QObject *parent = nullptr);

    // Reads the participant's year; false (feil()) on a database error, the
    // grid is then empty.
    bool les(const QSqlDatabase &db, int deltakerId, int ar);
    QString feil() const { return m_feil; }
    // The value of a cell as read (NULL for a month without data).
    QVariant verdi(int rad, Kolonne kolonne) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<QVariantList> m_rader;
    QString m_feil;
};
