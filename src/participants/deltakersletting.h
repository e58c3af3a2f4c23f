#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "database/datasettbeskrivelse.h"

// The participant's move to the recycle bin.
namespace Deltakersletting {

// Marks the participant row deleted (who, when, the name and the place
// "Personal"); the person in d_Kontakt and the participant's other rows are
// left as they are. On failure the user is told "Får ikke slettet <navn>.",
// or, when the row cannot be read, the database's message (also logged).
bool slett(const QString &forbindelse, int deltakerId, const QString &slettetAv,
           const QDate &dato = QDate::currentDate());
// The columns slett() reads and marks.
Datasettbeskrivelse slettedatasett();

}
