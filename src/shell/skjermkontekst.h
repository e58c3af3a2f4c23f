#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

class MeldingsTjeneste;
class OppslagTjeneste;
class Postkommandoer;
class RedigeringsSporer;
class SkjemaRegister;
class SkjermFabrikk;
class Skjemanavigator;
class TdmData;
class TilgangsRegler;
struct TBrukerInfo;
struct TProg;

// What a screen needs of the running program, handed to every screen when it
// is created; screens reach nothing else. The session part (data module,
// user, settings record, access rules, form registry) comes from the login;
// the shell part (navigator, edit tracking, new/delete commands) is filled in
// by the main window before it creates any screen, and cleared when it goes;
// the catalog sets the services a screen takes from a later folder.
// The log is the program-wide SkrivLogg.
struct SkjermKontekst
{
    // From the login.
    TdmData *data = nullptr;
    TBrukerInfo *bruker = nullptr;
    TProg *prog = nullptr;
    TilgangsRegler *tilgang = nullptr;
    const SkjemaRegister *skjemaRegister = nullptr;
    // The message service of the session; nullptr for the installed one.
    MeldingsTjeneste *meldinger = nullptr;
    // The lookup dialogs (the desktop program's, or a test's queue).
    OppslagTjeneste *oppslag = nullptr;

    // From the main window.
    Skjemanavigator *navigator = nullptr;
    RedigeringsSporer *sporer = nullptr;
    Postkommandoer *kommandoer = nullptr;
    SkjermFabrikk *fabrikk = nullptr;

    // From the catalog: makes the contact a participant (its id, or 0 with
    // a Norwegian message in *feil and nothing written). The contact form's
    // "Registrert som personal" reaches the participants' routine through it,
    // as contacts come before participants. Unset, no participant is made.
    using DeltakerOppretter = std::function<int(const QSqlDatabase &db, int kontaktId, int eierId, int ansvarligId,
                                                int avdelingId, QString *feil)>;
    DeltakerOppretter opprettDeltaker;

    // The session part is there (what the main window needs to start).
    bool harOkt() const { return data && bruker && prog && tilgang && skjemaRegister; }
    QSqlDatabase db() const;
    QString forbindelse() const;
    // The session's message service, else the installed one.
    MeldingsTjeneste &meldingstjeneste() const;
};
