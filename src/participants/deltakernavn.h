#pragma once

#include <QSqlDatabase>
#include <QString>

// The participant's name as lists show it (KontaktNavn of its person).
namespace Deltakernavn {

// Empty when the participant or its person is missing.
QString hent(const QSqlDatabase &db, int deltakerId);

}
