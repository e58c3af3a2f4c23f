#pragma once

#include <QString>

class SqlBetingelse;
class TilgangsRegler;

// What the contact list ("VKO") is narrowed by, and the condition that
// follows. Column names are those of d_Kontakt, unqualified, as the saved
// selections' queries give them.
class KontaktvelgerFilter
{
public:
    // The entries of the kind choice (cmbType), by value.
    enum class Type { Alle = 0, Kontakter = 1, Bedrifter = 2, ErPersonal = 3 };

    // The search page "Søk på navn" is shown; on any other page ("Grupper")
    // the selection's query decides the rows, and only the access rule and
    // the deleted test are added.
    bool navneside = true;
    QString sokeTekst;
    Type type = Type::Alle;
    bool visKunAktive = true;

    // Until a saved selection is applied, the list's query: every contact,
    // named as the list shows it; "<hvor>" takes the condition.
    static QString grunnSql();

    // Adds the parts, every value bound: the contacts the user may see, not
    // deleted, and on the name page the status, the name search (a
    // case-insensitive substring of "Etternavn, Fornavn", or the personal
    // number in either form, see PersonNrSok) and the kind.
    void leggTil(SqlBetingelse &betingelse, const TilgangsRegler &regler) const;
    // Without the session's rules (nullptr) nothing may be seen.
    void leggTil(SqlBetingelse &betingelse, const TilgangsRegler *regler) const;
};
