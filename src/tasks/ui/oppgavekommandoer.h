#pragma once

#include <QString>

class Postkommandoer;
class SkjermKontekst;

// The main window's new and delete commands for tasks.
namespace Oppgavekommandoer {

inline const QString NyTekst = QStringLiteral("Ny oppgave");
inline const QString SlettTekst = QStringLiteral("Slett oppgave");

void registrer(Postkommandoer &kommandoer, SkjermKontekst &kontekst);

// "Ny oppgave": a task of and for the user ("<Ny>"), shown in the list and
// in the form with the focus on its title. Its Id, or 0.
int nyOppgave(SkjermKontekst &kontekst);
// "Slett oppgave": the task in the form (else the list's current row) goes
// to the recycle bin after the user said yes; the list and form then show
// the task the list stands on. True when it was marked.
bool slettOppgave(SkjermKontekst &kontekst);

}
