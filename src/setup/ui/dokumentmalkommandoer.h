#pragma once

#include <QString>

class Postkommandoer;
class SkjermKontekst;

// The new and delete commands of the document templates: the main window's
// and the list's pop-up menu's.
namespace Dokumentmalkommandoer {

inline const QString NyTekst = QStringLiteral("Ny dokumentmal");
inline const QString SlettTekst = QStringLiteral("Slett dokumentmal");

void registrer(Postkommandoer &kommandoer, SkjermKontekst &kontekst);

// "Ny dokumentmal": a template named "<Ny>", shown in the list and opened
// in the form with the focus on its name. Its Id, or 0 (the user is told).
int nyDokumentmal(SkjermKontekst &kontekst);
// Asks "Vil du slette malen <navn>?" and marks the template as deleted
// (the recycle bin); 0 takes the form's or the list's template. True when
// it was marked.
bool slettDokumentmal(SkjermKontekst &kontekst, int id = 0);

}
