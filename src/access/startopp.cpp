/*
 * Finishes start-up after a login. It copies the login connection's settings and closes that
 * connection, then opens a fresh connection with the data module on it. Next it loads the group's
 * access rules and records the login. Connection, data module and rules are then handed to a new
 * session. Each stage reports its step through the optional callback, and a failing stage returns
 * one blocking problem with no session.
 */
#include "startopp.h"

#include "tilganglaster.h"

#include "foundation/logfile.h"
#include "foundation/sqlvalue.h"

namespace {

// Logs the detailed line at the given level and returns a result with one Stopper-grade problem
// and no session, so the user sees only the short text.
StartOppResultat feilet(const QString &tekst, const QString &loggLinje, int niva)
{
    SkrivLogg(loggLinje, niva);
    StartOppResultat r;
    r.problemer.append({tekst, 0, StartupProblem::Grad::Stopper});
    return r;
}

} // namespace

StartOppResultat StartOpp(std::unique_ptr<DbConnection> innloggingsforbindelse, const TBrukerInfo &bruker,
                          const StegMelder &stegMelder, const std::function<QDateTime()> &klokke)
{
    auto merk = [&](OppstartsSteg steg) {
        if (stegMelder)
            stegMelder(steg);
    };
    SkrivLogg(QStringLiteral("!MELDING! - Fullfører oppstart av programmet"), 1);
    merk(OppstartsSteg::KontrollererDatabase);
    // The options are copied before reset destroys the login connection that owns them.
    const ConnectionOptions valg = innloggingsforbindelse->options();
    innloggingsforbindelse.reset();

    SkrivLogg(QStringLiteral("!MELDING! - Oppretter datatilkoblingsskjema (dmData)"), 3);
    SkrivLogg(QStringLiteral("!MELDING! - Konfigurerer datatilkobling til databasen"), 3);
    QString feil;
    std::unique_ptr<DbConnection> forbindelse = DbConnection::open(valg, &feil);
    if (!forbindelse)
        return feilet(QStringLiteral("Får ikke koblet opp til databasen."),
                      QStringLiteral("!DATABASEFEIL! - Får ikke koblet til databasen: ") + feil, 1);
    // The data module is bound to the new connection by that connection's name.
    auto data = std::make_unique<TdmData>(forbindelse->connectionName());

    SkrivLogg(QStringLiteral("!MELDING! - Aktiverer SQLer på datatilkoblingsskjema (dmData)"), 3);
    // One clock reading serves both the data module's date and the login's timestamp, so the two
    // agree even across midnight.
    const QDateTime na = klokke();
    if (!data->InitSQL(na.date()))
        return feilet(QStringLiteral("Problem med aktivering av systemdatatilkoblinger."),
                      QStringLiteral("!DATABASEFEIL! - Får ikke aktivert alle SQLer på datatilkoblingsskjema (dmData): ")
                          + data->feilmelding(),
                      3);

    merk(OppstartsSteg::LasterInn);
    SkrivLogg(QStringLiteral("!MELDING! - Laster inn og setter variabler"), 3);
    // The user's Tilgang value is the group id whose rules are read.
    const auto regler = TilgangLaster::les(forbindelse->database(), bruker.Tilgang);
    if (!regler)
        return feilet(QStringLiteral("Får ikke satt systemvariabler."),
                      QStringLiteral("!SYSTEMFEIL! - Får ikke lastet inn alle variabler"), 1);

    // A login that cannot be recorded still goes on; KjorSql logs why.
    data->KjorSql(QStringLiteral("INSERT INTO d_BrukerLogg (BrukerId, Tidspunkt, Handling) VALUES (:bruker, :tid, 1)"),
                  QVariantMap{{QStringLiteral(":bruker"), bruker.Id}, {QStringLiteral(":tid"), SqlValue::timestamp(na)}});

    StartOppResultat r;
    // Ownership of the connection and data module moves into the session, and the rules are
    // combined with the user's department and contact id.
    r.okt = std::make_unique<InnloggetOkt>(std::move(forbindelse), std::move(data),
                                           TilgangsRegler(*regler, bruker.AvdelingId, bruker.KontaktId), bruker);
    SkrivLogg(QStringLiteral("!MELDING! - Ferdig med oppstart av programmet"), 1);
    return r;
}
