#pragma once

#include "support/skriptedeoppslag.h"
#include "support/testdatabase.h"

#include "shell/skjemaregister.h"
#include "shell/skjermkontekst.h"

#include "access/tbrukerinfo.h"
#include "access/tilgangsregler.h"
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
class Skjermmiljo
{
public:
    explicit Skjermmiljo(TestDatabase &db, const QList<TTilgang> &regler = {alt()});

    SkjermKontekst &kontekst() { return m_kontekst; }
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
    SkriptedeMeldinger m_meldinger;
    SkriptedeOppslag m_oppslag;
    MidlertidigMeldingstjeneste m_installert {m_meldinger};
    SkjermKontekst m_kontekst;
};
