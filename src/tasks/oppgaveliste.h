#pragma once

#include <QString>

class SqlBetingelse;

// The task list ("Oppgaver"): only the user's own tasks outside the recycle
// bin, filtered on done ("Ja", "Nei", "Alle"); the search on the title is
// the list base's bound one (vt_inneholder).
namespace Oppgaveliste {

enum class Ferdig { Alle, Ja, Nei };

// The statement before any saved selection: the tasks not flagged first,
// then those without a flag, then the flagged ones, each newest first.
// "<hvor>" takes the condition.
QString grunnSql();

// The columns the list shows and the saved selections must give.
inline constexpr const char *Kolonner = "Id, Retning, TypeId, Lest, Flagg, Tittel, Utfort, DatoReg, DatoFrist, Privat, BrukerId";

void leggTil(SqlBetingelse &betingelse, int brukerId, Ferdig ferdig);

}
