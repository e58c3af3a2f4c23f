#pragma once

#include <QList>
#include <QString>

// What a lookup lists and how it searches.
enum class OppslagModus {
    Person = 1,            // contacts that are persons
    Deltaker = 2,          // active participants (several may be picked)
    Personal = 3,          // staff members
    Firma = 4,             // organisations
    Tekstmal = 5,          // text templates of a participant's schemes
    Avdeling = 6,          // departments (several may be picked)
    Flettefelt = 7,        // merge fields (several may be picked)
    PersonalMedBruker = 8, // staff with a user account that is not blocked
};

// What the user picked: nothing (cancelled, or no row), one id, or several.
struct OppslagResultat
{
    QList<int> ider;

    bool valgt() const { return !ider.isEmpty(); }
    // The first id picked; -1 when nothing was.
    int id() const { return ider.isEmpty() ? -1 : ider.first(); }
};

// The lookup dialogs, asked through this so logic and screens can be driven
// without a user. The desktop program gives the session the dialogs; tests
// give it answers from a queue.
class OppslagTjeneste
{
public:
    virtual ~OppslagTjeneste() = default;

    // The search dialog in `modus`, starting from `sokeTekst`. `ekstraBetingelse`
    // (Person mode only) is a condition the program adds to the listing; it is
    // the program's own SQL, never text the user typed.
    virtual OppslagResultat VisOppslag(const QString &sokeTekst, OppslagModus modus,
                                       const QString &ekstraBetingelse = {}, bool flervalg = false) = 0;
    // The text templates for a participant (Tekstmal mode).
    virtual OppslagResultat VisOppslagId(int deltakerId, OppslagModus modus) = 0;
    // One of a participant's agreements; 0 when the participant has none.
    virtual int VelgTiltaksordning(int deltakerId) = 0;
};
