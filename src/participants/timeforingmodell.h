#pragma once

#include "timeforingrad.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class TilgangsRegler;

// The lines of the time registration overview ("Timeføring") for one day:
// one per participant the user may see, edited in place.
//
// Filling it first computes the day's hours of every participant shown
// (BeregnTimer in the mode "fill": only missing and stale rows are written),
// then reads the lines (Timeforingleser). Each changed cell stores its whole
// line at once as edited by hand (Timeforinglagring, Status 2), the remark
// alone too. Hours outside 0 to 24, a holiday value other than 0 or 1 and a
// remark longer than the column are refused with a message, and nothing is
// stored; a save the database refuses shows its message, and the line keeps
// the typed values until the next fill.
class Timeforingmodell : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Kolonne { Navn, Kommentar, Planlagt, Arbeid, Gyldig, Ugyldig, FvFleksi, Ferie, DkFleksi, Ord, Tim50, Tim100,
                   AntallKolonner };

    // The bands over the columns: "Info", "Føring", "Fravær", "Dekning".
    struct Band
    {
        QString tittel;
        int forste = 0;
        int siste = 0;
    };
    static QList<Band> band();

    explicit Timeforingmodell(const QString &forbindelse, QObject *parent = nullptr);

    // The participants the rules show (active, not deleted) on `dag`; false
    // with feil() when something could not be read or computed (the lines
    // that could be read are shown). Logged at level 2 ("FinnTilgangStr",
    // "Kalkuler timer") and the time taken at level 3.
    bool fyll(const TilgangsRegler &regler, const QDate &dag);
    // The same for a list of participants already known.
    bool fyll(const QList<int> &deltakerIder, const QDate &dag);

    QDate dag() const { return m_dag; }
    const Timeforingrad &rad(int rad) const { return m_rader.at(rad); }
    QString feil() const { return m_feil; }

    // Read-only: no cell takes a value.
    void settSkrivebeskyttet(bool skrivebeskyttet);
    bool skrivebeskyttet() const { return m_skrivebeskyttet; }

    // A typed value checked for the column and put into the line; false and
    // *melding (Norwegian) when the value is not allowed.
    static bool settVerdi(Timeforingrad &rad, int kolonne, const QVariant &verdi, QString *melding);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A line was stored as edited by hand.
    void radLagret(int ansattId);

private:
    QSqlDatabase db() const;
    static QVariant verdi(const Timeforingrad &rad, int kolonne);

    QString m_forbindelse;
    QDate m_dag;
    QList<Timeforingrad> m_rader;
    bool m_skrivebeskyttet = false;
    bool m_fyller = false;
    QString m_feil;
};
