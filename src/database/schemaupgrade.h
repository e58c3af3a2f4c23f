#pragma once

#include "schemaversion.h"
#include "upgradestep.h"

#include <QDateTime>
#include <QStringList>

#include <functional>

class DbConnection;
class UpgradeProgress;

// Brings a database of an older version up to the version the program
// requires, step by step.
//
// Each step runs in one transaction together with writing its tag into
// d_Verifiser, so the stored version always names the last step that
// finished: a failing step is rolled back whole, the run stops with code
// 1007, and the next run resumes at that step. Within its transaction a step
// first reads the version again (on PostgreSQL locking the row) and skips
// itself when another workstation got there first.
//
// Before the first step: a stored version newer than the required one is
// refused and nothing is written (code 1009); the stop file is created, and
// when it already exists the upgrade does not start (code 999); a database
// another workstation is in (Arbeidsstasjonsjekk) is refused with code 1006
// and nothing written; on SQLite a safety copy of the database is taken
// (SafetyCopy) and its name logged.
// The stop file is removed again when the run ends, also after a failure.
//
// The run logs its framing lines ("**** Starter oppdatering av Vekra Tiltak
// ****" ...) and the login's "!MELDING! - Starter oppdatering av databasen" /
// "... Avslutter ..." itself, so a caller only shows the outcome.
class SchemaUpgrade
{
public:
    // Codes of the login's error overview.
    static constexpr int KodeStoppfil = 999;
    static constexpr int KodeIBruk = 1006;
    static constexpr int KodeIngenVersjon = 1003;
    static constexpr int KodeSjekktabell = 1004;
    static constexpr int KodeOppdatering = 1007;
    static constexpr int KodeVersjonsnummer = 1008;
    static constexpr int KodeNyereDatabase = 1009;

    struct Options
    {
        QString requiredVersion = SchemaVersion::Current;
        // The clock: the safety copy's name and "today" of the data steps.
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
        // For tests: true makes the step with that tag fail after its work,
        // before its transaction is committed.
        std::function<bool(const QString &tag)> failStep;
    };

    struct Result
    {
        bool ok = false;
        int kode = 0;             // 0 when ok
        QString melding;          // Norwegian, for the error overview or the terminal
        QStringList iBruk;        // code 1006: each workstation or table in use, one entry each
        QString versjonFor;       // stored version when the run began
        QString lagretVersjon;    // stored version when it ended
        QStringList kjorteSteg;   // tags of the steps that were committed
        QString sikkerhetskopi;   // path of the safety copy (SQLite)
        QStringList beholdteTabeller;  // provider tables kept under a versioned name
        QStringList avvik;        // what the steps should have done and the check repaired
        bool klartekstPassordErstattet = false;  // a step hashed plain passwords
        bool oppdatert() const { return !kjorteSteg.isEmpty(); }
    };

    static Result kjor(DbConnection &connection, const QString &dataMappe, UpgradeProgress &progress,
                       const Options &options);
    static Result kjor(DbConnection &connection, const QString &dataMappe, UpgradeProgress &progress)
    {
        return kjor(connection, dataMappe, progress, Options());
    }

    // Every step, oldest first.
    static const QList<UpgradeStep> &steps();

private:
    static bool runStep(DbConnection &connection, const UpgradeStep &step, UpgradeProgress &progress,
                        const Options &options, Result *result);
};
