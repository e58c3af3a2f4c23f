#pragma once

#include <QString>

class Postkommandoer;
class SkjermKontekst;

// The main window's new and delete commands for style sets.
namespace Stilsettkommandoer {

inline const QString NyTekst = QStringLiteral("Nytt stilsett");
inline const QString SlettTekst = QStringLiteral("Slett stilsett");

void registrer(Postkommandoer &kommandoer, SkjermKontekst &kontekst);

// "Nytt stilsett": a set named "< ny >" with an empty sheet, shown in the
// list and the form. Its Id, or 0 when it could not be written (the user
// is told).
int nyttStilsett(SkjermKontekst &kontekst);
// "Slett stilsett": the set in the form (else the list's current row) is
// deleted after the user said yes; the company's set is refused with
// "Stilsettet er i bruk og kan ikke slettes.". True when it was deleted.
bool slettStilsett(SkjermKontekst &kontekst);

}
