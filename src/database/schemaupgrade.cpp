/*
 * Upgrades the schema from the database's stored version to the required one. kjor reads the
 * stored version and stops on a newer or unreadable one. It then claims the stop file, refuses
 * while other workstations use the database, and takes a safety copy on SQLite before running each
 * pending step through runStep. runStep gives each step its own transaction: it re-reads the
 * version, runs the step and SchemaConformer, writes the new version and commits, rolling back on
 * UpgradeStepError. Afterwards saved selections and the Standard style set are put right.
 */
#include "schemaupgrade.h"

#include "arbeidsstasjonsjekk.h"
#include "standardstilsett.h"
#include "utvalgsopprydding.h"

#include "safetycopy.h"
#include "schemaconformer.h"
#include "stoppfil.h"
#include "storedversion.h"
#include "upgradeblocks.h"
#include "upgradeprogress.h"
#include "upgradesteperror.h"

#include "foundation/dbconnection.h"
#include "foundation/logfile.h"
#include "foundation/secretmask.h"
#include "foundation/tprog.h"
#include "foundation/transaksjon.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QScopeGuard>

// Joined in version order, once. kjor relies on this order to run steps oldest first and to stop
// at the first step above the required version.
const QList<UpgradeStep> &SchemaUpgrade::steps()
{
    static const QList<UpgradeStep> all = upgradeStepsV3() + upgradeStepsV5() + upgradeStepsV51() + upgradeStepsV553() + upgradeStepsV554()
                                              + upgradeStepsV555() + upgradeStepsV556()
                                              + upgradeStepsV557() + upgradeStepsV558() + upgradeStepsV559()
                                              + upgradeStepsV560() + upgradeStepsV561();
    return all;
}

// Returns true also when the step was already done elsewhere. Returns false only after stop() has
// filled result.
bool SchemaUpgrade::runStep(DbConnection &connection, const UpgradeStep &step, UpgradeProgress &progress,
                            const Options &options, Result *result)
{
    const QSqlDatabase db = connection.database();
    // Fills code and message, naming result->lagretVersjon as the version the database still has.
    // It logs the message with secrets masked, tells progress, and returns false for the caller to
    // pass on.
    auto stop = [&](int code, const QString &message) {
        result->kode = code;
        result->melding = QStringLiteral("Oppdateringen til versjon %1 feilet og er rullet tilbake; databasen har "
                                         "fortsatt versjon %2. %3")
                              .arg(step.tag, result->lagretVersjon, message);
        SkrivLogg(QStringLiteral("!OPPDATERINGSFEIL! - Oppdatering til versjon %1 feilet: %2")
                      .arg(step.tag, maskerHemmeligheter(message)), 2);
        progress.stegFeilet(step.tag, result->melding);
        return false;
    };

    QElapsedTimer clock;
    clock.start();
    // The step's work, the conformer and the version write all lie in this one transaction, so a
    // failure leaves the stored version unchanged.
    Transaksjon transaction(db);
    if (!transaction.aktiv())
        return stop(KodeOppdatering, transaction.feil());
    if (connection.engine() == DbEngine::PostgreSQL) {
        // "does not exist, skipping" and the like are no news in an upgrade.
        QSqlQuery quiet(db);
        // SET LOCAL lasts only until this transaction ends.
        quiet.exec(QStringLiteral("SET LOCAL client_min_messages TO warning"));
    }
    QString current;
    QString error;
    // Read inside the transaction, so a step that another workstation committed after kjor's first
    // read is seen here.
    if (StoredVersion::read(db, &current, &error, true) != StoredVersion::Status::Ok)
        return stop(KodeSjekktabell, error);
    // For example, if the stored version is v555 and the step is v555, the step is skipped and
    // lagretVersjon catches up to v555.
    if (!SchemaVersion::lower(current, step.tag)) {
        // Another workstation finished this step meanwhile.
        result->lagretVersjon = current;
        return true;
    }
    progress.stegStartet(step.tag);
    // current is the version the step starts from, and the upgrade's date comes from
    // options.now().
    UpgradeBlocks blocks(db, progress, step.tag, current, result->versjonFor, options.now().date());
    try {
        step.run(blocks);
        // failStep makes the named steps fail after their work, so the rollback path can run
        // without a real error.
        if (options.failStep && options.failStep(step.tag))
            blocks.fail(QStringLiteral("Simulert feil midt i steget."));
        // The conformer runs inside the same try as the step, so its failures roll the step back
        // too.
        SchemaConformer(blocks).conform();
    } catch (const UpgradeStepError &e) {
        transaction.rullTilbake();
        return stop(KodeOppdatering, e.message());
    }
    // The version is written last, so it advances only when both the step and the conformer
    // succeeded.
    if (!StoredVersion::write(db, step.tag, &error)) {
        transaction.rullTilbake();
        return stop(KodeVersjonsnummer, error);
    }
    if (!transaction.fullfor())
        return stop(KodeOppdatering, transaction.feil());
    SkrivLogg(QStringLiteral("!MELDING! - Versjon %1 er skrevet til sjekktabellen").arg(step.tag), 3);
    result->lagretVersjon = step.tag;
    result->kjorteSteg << step.tag;
    // Each step's results are appended. After several steps they hold every step's kept tables and
    // deviations, and the plaintext flag stays true once any step set it.
    result->beholdteTabeller << blocks.keptTables();
    result->avvik << blocks.deviations();
    result->klartekstPassordErstattet = result->klartekstPassordErstattet || blocks.harErstattetKlartekstPassord();
    progress.stegFullfort(step.tag, clock.elapsed());
    return true;
}

// Every early return fills kode and melding and leaves ok unset. ok is set only when no upgrade
// was needed or the run reached its end.
SchemaUpgrade::Result SchemaUpgrade::kjor(DbConnection &connection, const QString &dataMappe, UpgradeProgress &progress,
                                          const Options &options)
{
    Result r;
    const QSqlDatabase db = connection.database();
    QString error;
    // An unreadable version table gets a different code from a missing or invalid version.
    switch (StoredVersion::read(db, &r.versjonFor, &error)) {
    case StoredVersion::Status::Ok:
        break;
    case StoredVersion::Status::Unreadable:
        r.kode = KodeSjekktabell;
        r.melding = error;
        return r;
    case StoredVersion::Status::Empty:
    case StoredVersion::Status::Invalid:
        r.kode = KodeIngenVersjon;
        r.melding = error;
        return r;
    }
    r.lagretVersjon = r.versjonFor;
    // Equal versions need no upgrade, so nothing is locked, checked or copied.
    if (r.versjonFor == options.requiredVersion) {
        r.ok = true;
        return r;
    }
    // A required version lower than the stored one means the database is newer than the program.
    if (SchemaVersion::lower(options.requiredVersion, r.versjonFor)) {
        r.kode = KodeNyereDatabase;
        r.melding = QStringLiteral("Databasen har versjon %1, som er nyere enn denne programversjonen kan bruke (%2). "
                                   "Installer den nyeste versjonen av Vekra Tiltak.")
                        .arg(r.versjonFor, options.requiredVersion);
        SkrivLogg(QStringLiteral("!OPPDATERINGSFEIL! - ") + r.melding, 1);
        return r;
    }

    // The stop file keeps other workstations from upgrading at the same time. One that already
    // exists means another upgrade is running or an earlier one did not remove it.
    Stoppfil stoppfil(dataMappe);
    switch (stoppfil.opprett(&error)) {
    case Stoppfil::Utfall::Opprettet:
        break;
    case Stoppfil::Utfall::FinnesAllerede:
        r.kode = KodeStoppfil;
        r.melding = QStringLiteral("En annen arbeidsstasjon oppdaterer databasen (stoppfilen %1 finnes). "
                                   "Vent til den er ferdig; slett stoppfilen bare når ingen oppdatering kjører.")
                        .arg(stoppfil.sti());
        return r;
    case Stoppfil::Utfall::Feil:
        r.kode = KodeOppdatering;
        r.melding = error;
        return r;
    }
    // From here on, every return removes the stop file and logs the end, failures included.
    const auto removeStopFile = qScopeGuard([&] {
        if (!stoppfil.fjern())
            SkrivLogg(QStringLiteral("!OPPDATERINGSFEIL! - Får ikke slettet stoppfilen ") + stoppfil.sti(), 1);
        SkrivLogg(QStringLiteral("!MELDING! - Avslutter oppdatering av databasen"), 3);
    });
    SkrivLogg(QStringLiteral("!MELDING! - Starter oppdatering av databasen"), 3);

    SkrivLogg(QStringLiteral("!MELDING! - Sjekker etter låste tabeller før oppdatering"), 3);
    const std::optional<QStringList> iBruk = Arbeidsstasjonsjekk::iBruk(db, options.now());
    // A check that could not run (nullopt) counts as in use, and its only line says the check
    // failed.
    if (!iBruk || !iBruk->isEmpty()) {
        r.kode = KodeIBruk;
        r.iBruk = iBruk ? *iBruk : QStringList{QStringLiteral("Får ikke sjekket om andre arbeidsstasjoner bruker databasen")};
        for (const QString &linje : r.iBruk)
            SkrivLogg(QStringLiteral("!LESE-/SKRIVEFEIL! - ") + linje, 2);
        r.melding = QStringLiteral("Databasen er i bruk og kan ikke oppdateres nå. Be alle andre avslutte Vekra Tiltak "
                                   "og prøv igjen.\n")
                    + r.iBruk.join(QLatin1Char('\n'));
        return r;
    }

    // Only SQLite gets a copy, taken before any step runs. If the copy fails, the upgrade stops
    // with the database unchanged.
    if (connection.engine() == DbEngine::SQLite) {
        r.sikkerhetskopi = SafetyCopy::take(db, connection.options().sqliteFile, options.now(), &error);
        if (r.sikkerhetskopi.isEmpty()) {
            r.kode = KodeOppdatering;
            r.melding = error + QStringLiteral(" Databasen er ikke endret.");
            SkrivLogg(QStringLiteral("!OPPDATERINGSFEIL! - ") + r.melding, 1);
            return r;
        }
        SkrivLogg(QStringLiteral("!MELDING! - Sikkerhetskopi av databasen før oppdatering: ") + r.sikkerhetskopi, 1);
    }

    SkrivLogg(QStringLiteral(" "), 3);
    SkrivLogg(QStringLiteral("**** Starter oppdatering av Vekra Tiltak ****"), 3);
    SkrivLogg(QStringLiteral(" "), 3);
    progress.melding(QStringLiteral("Starter oppdatering av Vekra Tiltak"), 0);

    // Steps at or below lagretVersjon are skipped, and lagretVersjon advances as steps commit. For
    // example, with stored v554, required v557 and steps v555 to v558, steps v555 to v557 run and
    // v558 ends the loop.
    for (const UpgradeStep &step : steps()) {
        if (!SchemaVersion::lower(r.lagretVersjon, step.tag))
            continue;
        if (SchemaVersion::lower(options.requiredVersion, step.tag))
            break;
        if (!runStep(connection, step, progress, options, &r))
            return r;
    }

    if (r.oppdatert()) {
        // Run against the description at the required version, after every step has committed and
        // outside their transactions.
        const Utvalgsopprydding::Resultat utvalg =
            Utvalgsopprydding::kjor(connection, SchemaDescription::full().at(options.requiredVersion));
        if (!utvalg.ok) {
            r.kode = KodeOppdatering;
            r.melding = QStringLiteral("Får ikke rettet opp de lagrede utvalgene etter oppdateringen: ") + utvalg.feil;
            SkrivLogg(QStringLiteral("!OPPDATERINGSFEIL! - ") + r.melding, 2);
            return r;
        }
        if (utvalg.fjernet > 0)
            SkrivLogg(QStringLiteral("!MELDING! - %1 lagrede utvalg viste til utvalg som ikke finnes lenger, og er fjernet")
                          .arg(utvalg.fjernet), 1);
        if (utvalg.lagtTil > 0)
            SkrivLogg(QStringLiteral(" - %1 leverte utvalg er lagt til").arg(utvalg.lagtTil), 3);
        const Standardstilsett::Resultat stiler = Standardstilsett::leggTilVedBehov(db);
        if (!stiler.ok) {
            r.kode = KodeOppdatering;
            r.melding = QStringLiteral("Får ikke lagt til stilsettet Standard etter oppdateringen: ") + stiler.feil;
            SkrivLogg(QStringLiteral("!OPPDATERINGSFEIL! - ") + r.melding, 2);
            return r;
        }
        if (stiler.lagtTil)
            SkrivLogg(QStringLiteral(" - Stilsettet Standard er lagt til og valgt for bedriften"), 3);
    }

    // The copy was taken before any step replaced plaintext passwords, so it still holds them. The
    // note appears only when a step replaced them and a copy exists.
    if (r.klartekstPassordErstattet && !r.sikkerhetskopi.isEmpty()) {
        const QString merknad = QStringLiteral("Sikkerhetskopien %1 har fortsatt de gamle passordene i klartekst. "
                                               "Slett den når oppdateringen er kontrollert.")
                                    .arg(r.sikkerhetskopi);
        SkrivLogg(QStringLiteral("!MELDING! - ") + merknad, 1);
        progress.melding(merknad, 350);
    }
    SkrivLogg(QStringLiteral("**** Oppdatering av Vekra Tiltak ferdig ****"), 3);
    SkrivLogg(QStringLiteral("**** Gjeldende versjon skal være %1 ****").arg(prog().KreverSystemVersjon), 3);
    progress.melding(QStringLiteral("Oppdateringen av Vekra Tiltak er fullført!"), 350);
    SkrivLogg(QStringLiteral(" "), 3);
    progress.melding(QStringLiteral("Avslutter oppdatering"), 351);
    // Listed after the finish lines, one log line for each table that any step kept.
    for (const QString &t : r.beholdteTabeller)
        SkrivLogg(QStringLiteral("!MELDING! - Tabellen %1 er tatt vare på med radene den hadde før oppdateringen").arg(t), 1);
    r.ok = true;
    return r;
}
