#pragma once

#include "demorandom.h"

#include <QDate>
#include <QList>
#include <QString>

class DemoContext;

// The hours side of the demo, written once the participants are: the
// register of common days off for the demo years (every public holiday,
// company days off and a "Fellesferie" week), an assignment to a shift plan
// for each participant in work in the period who has none, a change of plan
// in the middle of the period, further notices (across weekends and
// holidays, and overlapping ones), the hour rows of the period computed by
// BeregnTimer in one run for everybody, and some of those days registered
// by hand (Status 2) with flexitime and overtime.
//
// The period is the previous and the current month; the participants are
// those in work in it, the demo counsellor's department first, at most 250
// (so the time the demo takes does not grow with them). Draws come from a
// generator of its own, so the rows written before stay as they were.
class DemoTimer
{
public:
    DemoTimer(DemoContext &context, quint64 seed);

    bool write(QString *error);

    // The first day of the month before `idag`'s and the last of `idag`'s.
    static QDate forsteDag(const QDate &idag);
    static QDate sisteDag(const QDate &idag);
    // The years the register covers: from two years before idag's to two after.
    static int forsteAr(const QDate &idag) { return idag.year() - 2; }
    static int sisteAr(const QDate &idag) { return idag.year() + 2; }

private:
    // A participant in work in the period: the last agreement in force in it.
    struct Deltaker
    {
        int deltakerId = 0;
        int avtaleId = 0;
        int kontaktId = 0;
        int ordningId = 0;
        int avdelingId = 0;
        QDate fra;
        QDate til;
        int tildelinger = 0; // assignments reaching into the period
        bool heleperioden = false; // one assignment covering the whole period
        int tildelingId = 0;       // that assignment, its agreement and plan
        int tildelingAvtaleId = 0;
        int turnusId = 0;
        QDate tildelingSlutt;
    };

    bool skrivFridager(QString *error);
    bool lesDeltakere(QString *error);
    bool skrivTildelinger(QString *error);
    bool skrivMeldinger(QString *error);
    bool beregn(QString *error);
    bool skrivManuelle(QString *error);

    int annenPlan(int turnusId);

    DemoContext &c;
    DemoRandom m_trekk;
    QDate m_forste;
    QDate m_siste;
    QList<Deltaker> m_deltakere; // by participant id
    QList<QDate> m_helligdager;  // public holidays on weekdays inside the period
};
