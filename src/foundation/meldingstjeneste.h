#pragma once

#include <QString>

// A question or notice for the user.
struct Melding
{
    QString tekst;
    QString tittel;
    int knapper = 0;       // button set 0 to 7, see Knappesett
    QString standardKnapp; // "IDOk", "IDCancel", "IDYes", "IDNo", "IDRetry", "IDIgnore"
    int sekunder = 0;      // > 0: the named button presses itself after this many seconds
};

// Shows questions and notices. The desktop program installs its message
// window; without one, questions get their cautious answer (command line,
// tests). Logic asks through this and never opens a window itself.
class MeldingsTjeneste
{
public:
    virtual ~MeldingsTjeneste() = default;

    // Returns the answer code (MeldingSvar) of the pressed button.
    virtual int visMelding(const Melding &melding) = 0;
    // A plain error notice with only an Ok button.
    virtual void visFeil(const QString &tekst) = 0;
};

// The service of the running program.
MeldingsTjeneste &meldingstjeneste();
// Installs the service of the running program; nullptr goes back to the
// service without windows. The caller keeps ownership.
void settMeldingstjeneste(MeldingsTjeneste *tjeneste);

// Installs a service for as long as it lives (tests, a nested tool).
class MidlertidigMeldingstjeneste
{
public:
    explicit MidlertidigMeldingstjeneste(MeldingsTjeneste &tjeneste);
    ~MidlertidigMeldingstjeneste();
    MidlertidigMeldingstjeneste(const MidlertidigMeldingstjeneste &) = delete;
    MidlertidigMeldingstjeneste &operator=(const MidlertidigMeldingstjeneste &) = delete;

private:
    MeldingsTjeneste *m_forrige;
};

// Shows the program's message window modally and returns the answer code.
int VisMelding(const QString &tekst, const QString &tittel, int knapper = 0,
               const QString &standardKnapp = QString(), int sekunder = 0);

// Type 1: nothing; type 2: the notice "Feilkode <kode>: <tekst>"; any other
// type: the notice, and the same text logged at level 3.
void VisFeilkode(int type, int kode, const QString &tekst);
