#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "database/datasettbeskrivelse.h"

// The participant's name and its move to the recycle bin.
namespace Deltakersletting {

// "Etternavn, Fornavn" of the participant's person, trimmed; empty when the
// participant or its person is missing.
QString navn(const QSqlDatabase &db, int deltakerId);

// Marks the participant row deleted (who, when, the name and the place
// "Personal"); the person in d_Kontakt and the participant's other rows are
// left as they are. On failure the user is told "Får ikke slettet <navn>."
bool slett(const QString &forbindelse, int deltakerId, const QString &slettetAv,
           const QDate &dato = QDate::currentDate());
// The columns slett() reads and marks.
Datasettbeskrivelse slettedatasett();

}
