#pragma once

#include <QString>

class Postkommandoer;
class SkjermKontekst;

// The main window's new and delete commands for contacts, run while the
// contact form or the contact list is shown.
namespace Kontaktkommandoer {

inline const QString NyTekst = QStringLiteral("Ny kontakt");
inline const QString SlettTekst = QStringLiteral("Slett kontakt");
// The two kinds of contact under the "new" button.
inline const QString NyPersonTekst = QStringLiteral("Ny person");
inline const QString NyttFirmaTekst = QStringLiteral("Nytt firma");

void registrer(Postkommandoer &kommandoer, SkjermKontekst &kontekst);

// "Ny kontakt" (a person) and "Nytt firma" (person false): a contact named
// "<Ny>", shown in the list (when the program has it) and in the form.
// Its Id, or 0 when it could not be written (the user is told).
int nyKontakt(SkjermKontekst &kontekst, bool person = true);
// "Slett kontakt": the contact in the form (else the list's current row)
// goes to the recycle bin after a yes, unless it is a participant or staff
// member. Its relations, groups and journal entries stay. True when marked.
bool slettKontakt(SkjermKontekst &kontekst);

}
