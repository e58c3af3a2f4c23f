#pragma once

#include "foundation/decimal4.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// A shift plan (d_Turnus) as the page "Turnus" names and describes it.
struct Turnusplan
{
    int id = 0;
    QString navn;
    int antUker = 0;
    Decimal4 timPrUke;
    // Offered for a new choice: not deleted, and a company plan or the participant's own.
    bool tilbudt = false;
};

// The plans a participant's assignments may name: those offered, and those
// the assignments already name (also deleted ones or another's), so each row
// shows its plan.
namespace Turnusplaner {

// By name; false on a database error (the message goes to *feil).
bool les(const QSqlDatabase &db, int deltakerId, QList<Turnusplan> *planer, QString *feil = nullptr);

}
