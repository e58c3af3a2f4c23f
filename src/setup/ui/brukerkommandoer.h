#pragma once

#include "database/datasettbeskrivelse.h"

#include <QString>

class Postkommandoer;
class SkjermKontekst;

// The main window's new and delete commands for users.
namespace Brukerkommandoer {

inline const QString NyTekst = QStringLiteral("Ny bruker");
inline const QString SlettTekst = QStringLiteral("Slett bruker");

void registrer(Postkommandoer &kommandoer, SkjermKontekst &kontekst);

// "Ny bruker": a user without a login name yet, unlinked, not blocked, in
// access group 2, for all departments, shown in the list and the form with
// the cursor in the login name. Its Id, or 0 (the user is told).
int nyBruker(SkjermKontekst &kontekst);
Datasettbeskrivelse nyBrukerDatasett();

// "Slett bruker": the user in the form (else the list's current row) goes
// to the recycle bin after the user said yes; never the main administrator
// or oneself. True when it was marked.
bool slettBruker(SkjermKontekst &kontekst);
Datasettbeskrivelse slettedatasett();

}
