#pragma once

#include <QSqlDatabase>
#include <QString>

// What keeps a register row from being deleted: agreements (d_Avtale, also
// those in the recycle bin, which may come back) that name a position, an
// hour group or a salary step, and the participants a company shift plan is
// assigned to.
namespace Registerbruk {

// "Stillingen er i bruk på 3 avtaler og kan ikke slettes."; empty when no
// agreement names it. A failed count refuses too.
QString stilling(const QSqlDatabase &db, int id);
QString timegruppe(const QSqlDatabase &db, int id);
QString lonnstrinn(const QSqlDatabase &db, int id);

// Participants with an assignment (not deleted) to the plan; -1 on failure.
int turnusDeltakere(const QSqlDatabase &db, int turnusId);

}
