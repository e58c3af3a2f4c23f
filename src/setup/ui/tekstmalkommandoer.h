#pragma once

#include <QString>

class Postkommandoer;
class SkjermKontekst;

// The main window's new and delete commands of the own text templates.
namespace Tekstmalkommandoer {

inline const QString NyTekst = QStringLiteral("Ny tekstmal");
inline const QString SlettTekst = QStringLiteral("Slett tekstmal");

void registrer(Postkommandoer &kommandoer, SkjermKontekst &kontekst);

// "Ny tekstmal": a template named "<Ny>" on the scheme the list shows
// ("<ALLE>" gives "Felles"), holding the empty page of a new text template;
// shown in the list and opened with the focus on its name. Its Id, or 0.
int nyTekstmal(SkjermKontekst &kontekst);
// Asks and marks the form's (else the list's) template as deleted.
bool slettTekstmal(SkjermKontekst &kontekst);

}
