#pragma once

#include "foundation/decimal4.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QDateTime>
#include <QList>

#include <optional>

// A participant's agreements as the agreement page lists them, newest first,
// with the values worked out for each: status, duration, hours per week of
// the shift plan in the period and that as a share of the hour group.
class Avtaleliste : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Kolonne { Tiltak, Fra, Til, Status, Varighet, TimerPrUke, Stilling, AntallKolonner };

    struct Rad
    {
        int id = 0;
        int ordningId = 0;
        QString tiltak; // "Navn (Kode)", empty without a scheme
        QDate fra;
        QDate til;
        int status = 0;
        QString varighet;
        std::optional<Decimal4> timerPrUke;
        std::optional<Decimal4> prosent;
    };

    Avtaleliste(const QString &forbindelse, QObject *parent = nullptr);

    // Reads the agreements that are not deleted; `naa` decides the status.
    bool les(int deltakerId, const QDateTime &naa = QDateTime::currentDateTime());
    void tom();
    int deltakerId() const { return m_deltakerId; }
    QString feil() const { return m_feil; }

    const Rad &rad(int rad) const { return m_rader.at(rad); }
    // The row of the agreement, or -1.
    int radFor(int avtaleId) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString m_forbindelse;
    int m_deltakerId = 0;
    QList<Rad> m_rader;
    QString m_feil;
};
