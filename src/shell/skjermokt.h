#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

class MeldingsTjeneste;
class OppslagTjeneste;
class SkjemaRegister;
class Stilsamling;
class TdmData;
class TilgangsRegler;
struct TBrukerInfo;
struct TProg;

// The logged-in session as the main window and its screens see it: what
// the login has read, the form registry, and the services that speak to
// the user. Every part is there; the program builds it once the login has
// succeeded and the registry is read, and the catalog adds the services a
// screen takes from a later folder.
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

    // From the catalog: makes the contact a participant (its id, or 0 with
    // a Norwegian message in *feil and nothing written). The contact form's
    // "Registrert som personal" reaches the participants' routine through it,
    // as contacts come before participants. Unset, no participant is made.
    using DeltakerOppretter = std::function<int(const QSqlDatabase &db, int kontaktId, int eierId, int ansvarligId,
                                                int avdelingId, QString *feil)>;
    DeltakerOppretter opprettDeltaker = {};

    // The program-wide paragraph styles (the company's style set), filled by
    // LastStilsett at start and when the company chooses another set. Copies
    // of the session share the one collection.
    std::shared_ptr<Stilsamling> stiler = {};
};
