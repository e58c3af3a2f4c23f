#pragma once

#include <QString>

class Postkommandoer;
class SkjermKontekst;

// The main window's new and delete commands for participants.
namespace Deltakerkommandoer {

inline const QString NyTekst = QStringLiteral("Ny ansatt");
inline const QString SlettTekst = QStringLiteral("Slett ansatt");

void registrer(Postkommandoer &kommandoer, SkjermKontekst &kontekst);

// "Ny ansatt": the person lookup offers the contacts that are not yet
// participants; for the one picked the participant, the user as responsible
// and a first agreement from today are written in one transaction, and the
// new participant is shown. The new Id, or 0 (cancelled, or failed: the
// user is told and nothing is written).
int nyAnsatt(SkjermKontekst &kontekst);
// "Slett ansatt": the participant in the form (else the list's current row)
// goes to the recycle bin after the user said yes. True when it was marked.
bool slettAnsatt(SkjermKontekst &kontekst);

}
