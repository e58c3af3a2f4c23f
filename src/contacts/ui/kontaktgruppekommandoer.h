#pragma once

#include "database/datasettbeskrivelse.h"

#include <QString>

class Postkommandoer;
class SkjermKontekst;

// The main window's new and delete commands for contact groups.
namespace Kontaktgruppekommandoer {

inline const QString NyTekst = QStringLiteral("Ny kontaktgruppe");
inline const QString SlettTekst = QStringLiteral("Slett kontaktgruppe");

void registrer(Postkommandoer &kommandoer, SkjermKontekst &kontekst);

// "Ny kontaktgruppe": a group named "<Ny>", shown in the list and the form.
// Its Id, or 0 when it could not be written (the user is told).
int nyGruppe(SkjermKontekst &kontekst);
// "Slett kontaktgruppe": refused while the group has members that count;
// else, after a yes, the group goes to the recycle bin. True when marked.
bool slettGruppe(SkjermKontekst &kontekst);
// The columns slettGruppe() reads and marks.
Datasettbeskrivelse slettedatasett();

}
