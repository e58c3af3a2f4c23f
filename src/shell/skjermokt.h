#pragma once

class MeldingsTjeneste;
class OppslagTjeneste;
class SkjemaRegister;
class TdmData;
class TilgangsRegler;
struct TBrukerInfo;
struct TProg;

// The logged-in session as the main window and its screens see it: what
// the login has read, the form registry, and the services that speak to
// the user. Every part is there; the program builds it once the login has
// succeeded and the registry is read.
struct SkjermOkt
{
    TdmData &data;
    TBrukerInfo &bruker;
    TProg &prog;
    TilgangsRegler &tilgang;
    const SkjemaRegister &skjemaRegister;
    MeldingsTjeneste &meldinger;
    // The lookup dialogs (the desktop program's, or a test's queue).
    OppslagTjeneste &oppslag;
};
