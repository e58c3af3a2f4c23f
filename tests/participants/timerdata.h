#pragma once

#include "foundation/decimal4.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// Small fixtures for the hours tests: plans, assignments, notices and the
// stored hour rows. The first failing statement is kept in `feil`.
class Timerdata
{
public:
    explicit Timerdata(const QSqlDatabase &db) : m_db(db) {}

    // A plan whose days hold these hours, in order.
    void plan(int id, const QList<double> &timer);
    void tildeling(int id, int deltakerId, int turnusId, const QDate &start, const QDate &slutt = {});
    void melding(int id, int deltakerId, const QDate &fra, const QDate &til, int type, double timer = 0,
                 const QString &beskrivelse = {});
    // A stored hour row, as a hand edit or an older run left it.
    void rad(int deltakerId, const QDate &dato, const QVariant &status, double planlagt);
    void kjor(const QString &sql, const QVariantList &verdier = {});

    struct Rad
    {
        std::optional<int> status;
        Decimal4 planlagt, arbeid, gyldig, ugyldig;
        int dagerFerie = 0;
        QString merknad;
    };
    // The participant's row of the day; nullopt when there is none.
    std::optional<Rad> hent(int deltakerId, const QDate &dato);
    int antall(int deltakerId);
    int antall(int deltakerId, const QDate &fra, const QDate &til);
    // The days of the participant's rows with this status, in order.
    QList<QDate> dager(int deltakerId, int status);

    QString feil;

private:
    QSqlDatabase m_db;
};
