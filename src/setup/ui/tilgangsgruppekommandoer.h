#pragma once

#include "database/datasettbeskrivelse.h"

#include <QString>

class Postkommandoer;
class SkjermKontekst;

// The main window's new and delete commands for access groups.
namespace Tilgangsgruppekommandoer {

inline const QString NyTekst = QStringLiteral("Ny gruppe");
inline const QString SlettTekst = QStringLiteral("Slett gruppe");

void registrer(Postkommandoer &kommandoer, SkjermKontekst &kontekst);

// "Ny gruppe": a group named "< ny >", shown in the list and the form.
// The new group's Id, or 0 when it could not be written (the user is told).
int nyGruppe(SkjermKontekst &kontekst);
// The column nyGruppe() writes.
Datasettbeskrivelse nyGruppeDatasett();
// "Slett gruppe": the group in the form (else the list's current row) goes
// to the recycle bin after the user said yes. Its rules and the users that
// name it are left as they are. True when it was marked.
bool slettGruppe(SkjermKontekst &kontekst);
// The columns slettGruppe() reads and marks.
Datasettbeskrivelse slettedatasett();

}
