#pragma once

#include "foundation/sqlparametre.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The staff members responsible for a participant (d_Deltaker_Ansvarlig),
// who are also the owners the access rules go by.
namespace DeltakerAnsvarlige {

// The list "Følgende har tilgang": columns Id (the row), AnsvarligId and
// Ansattnavn (first name, a space, last name), ordered by the name. Only
// staff whose own participant row is not deleted and who have a user
// account that is neither blocked nor deleted.
QString listeSql();
SqlParametre listeParametre(int deltakerId);

// Adds the staff members that have no row for the participant yet (a member
// already there, listed or not, is not added twice), in one transaction.
// The number added, or -1 with the database's message in *feil.
int leggTil(const QSqlDatabase &db, int deltakerId, const QList<int> &ansvarligIder, QString *feil = nullptr);

// Deletes the row for good (access is not kept in the recycle bin).
bool fjern(const QSqlDatabase &db, int radId, QString *feil = nullptr);

}
