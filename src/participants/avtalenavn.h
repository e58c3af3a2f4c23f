#pragma once

#include <QSqlDatabase>
#include <QString>

// The names the agreement page shows for the ids it holds.
namespace Avtalenavn {

// A staff member (a d_Deltaker id): first name and last name of their person.
QString personal(const QSqlDatabase &db, int deltakerId);
// A contact (a d_Kontakt id): first and last name; an organisation its name.
QString kontakt(const QSqlDatabase &db, int kontaktId);
// The contact (d_Kontakt id) of a staff member (a d_Deltaker id); 0 when
// there is none or it cannot be read.
int personalKontakt(const QSqlDatabase &db, int deltakerId);

}
