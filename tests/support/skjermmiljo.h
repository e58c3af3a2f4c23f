#pragma once

#include "support/skriptedeoppslag.h"
#include "support/stilleskallvindu.h"
#include "support/testdatabase.h"

#include "shell/postkommandoer.h"
#include "shell/skjemanavigator.h"
#include "shell/skjemaregister.h"
#include "shell/skjermfabrikk.h"
#include "shell/skjermkontekst.h"
#include "shell/sporerokt.h"

#include "access/tbrukerinfo.h"
#include "access/tilgangsregler.h"
#include "foundation/redigeringssporer.h"
#include "foundation/skriptedemeldinger.h"
#include "foundation/tdmdata.h"
#include "foundation/tprog.h"

#include <QTemporaryDir>

#include <memory>

// A logged-in session on a test database, as the login hands it to the
// main window: the administrator (user 1) with the rules given, the form
// registry read from the database and a message service that answers from
// a queue, installed for as long as the session lives, and the catalog's
// participant routine. Window placement goes to a settings folder of its own.
//
// okt() is what a main window is built from. kontekst() is for screens
// tested without one: its shell part is a real navigator over an empty
// screen catalogue and a window that draws nothing, real edit tracking and
// new/delete commands nobody registered.
class Skjermmiljo
{
public:
    explicit Skjermmiljo(TestDatabase &db, const QList<TTilgang> &regler = {alt()});

    SkjermOkt okt();
    SkjermKontekst &kontekst() { return m_kontekst; }
    RedigeringsSporer &sporer() { return m_sporer; }
    Skjemanavigator &navigator() { return m_navigator; }
    SkjermFabrikk &fabrikk() { return m_fabrikk; }
    SkriptedeMeldinger &meldinger() { return m_meldinger; }
    SkriptedeOppslag &oppslag() { return m_oppslag; }
    QSqlDatabase db() const { return m_db.db(); }
    TProg &prog() { return m_prog; }
    TBrukerInfo &bruker() { return m_bruker; }
    bool gyldig() const { return m_register.has_value(); }

    // Every right on every module.
    static TTilgang alt();
    // A module rule for own department and records.
    static TTilgang regel(const QString &modul, bool vis, bool ny = false, bool slett = false, bool rediger = false);

    // One value of a statement, for checks.
    // The folder the user settings ("VEKRA", "Tiltak") go to.
    QString innstillingsmappe() const { return m_innstillinger.path(); }

    QVariant verdi(const QString &sql, const QVariantMap &parametre = {}) const;
    bool kjor(const QString &sql, const QVariantMap &parametre = {}) const;

private:
    TestDatabase &m_db;
    QTemporaryDir m_innstillinger;
    TdmData m_data;
    TBrukerInfo m_bruker;
    TProg m_prog;
    TilgangsRegler m_tilgang;
    std::optional<SkjemaRegister> m_register;
    // Stands in when the registry cannot be read (gyldig() is false).
    SkjemaRegister m_tomtRegister;
    SkriptedeMeldinger m_meldinger;
    SkriptedeOppslag m_oppslag;
    MidlertidigMeldingstjeneste m_installert {m_meldinger};
    RedigeringsSporer m_sporer;
    SporerOkt m_sporerOkt {m_sporer};
    Postkommandoer m_kommandoer;
    StilleSkallvindu m_vindu;
    // Given the catalogue declared after them, as in the main window: the
    // screens go first.
    Skjemanavigator m_navigator;
    SkjermKontekst m_kontekst;
    SkjermFabrikk m_fabrikk;
};
