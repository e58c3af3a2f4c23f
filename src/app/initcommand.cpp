/*
 * Implements the init command: it takes an optional schema version out of the arguments, reads the
 * admin target from what remains, and asks DatabaseCreator to build a new database. A malformed
 * version option returns 2. Any failure to read the target, create the database or ensure the mail
 * key returns 1. On success it reports either that the database is an empty older one, or how the
 * admin password was set.
 */
#include "initcommand.h"

#include "admintarget.h"
#include "database/databasecreator.h"
#include "database/schemaversion.h"

namespace {

// Takes "--at-version vNN" (or "--at-version=vNN") out of the arguments.
bool takeVersion(QStringList *args, QString *version, QTextStream &err)
{
    // Returns at the first match, so only one occurrence is removed. Returning true with version
    // untouched means no option was given.
    for (int i = 0; i < args->size(); ++i) {
        const QString a = args->at(i);
        if (a.startsWith(QLatin1String("--at-version="))) {
            *version = a.mid(int(qstrlen("--at-version=")));
            args->removeAt(i);
            return true;
        }
        if (a == QLatin1String("--at-version")) {
            // A bare --at-version as the last argument has no value to take.
            if (i + 1 >= args->size()) {
                err << "Feil: --at-version mangler versjonen (som v46).\n";
                return false;
            }
            *version = args->at(i + 1);
            args->remove(i, 2);
            return true;
        }
    }
    return true;
}

} // namespace

int runInitCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    QString version;
    if (!takeVersion(&args, &version, err))
        return 2;
    AdminTarget target;
    if (!AdminTarget::read(args, err, &target))
        return 1;
    DatabaseCreator::Options options;
    options.adminPasswordHash = target.adminPasswordHash;
    options.version = version;
    // older is true only for a non-empty version that differs from SchemaVersion::Current. For
    // example, "--at-version v46" counts as older, while naming the current version itself runs a
    // normal init.
    const bool older = !version.isEmpty() && version != SchemaVersion::Current;
    out << "Oppretter ny database (" << (older ? version : SchemaVersion::Current) << "): " << target.connection.description() << '\n';
    out.flush();
    const DatabaseCreator::Result result = DatabaseCreator::createNew(target.connection, options);
    if (!result.ok) {
        err << "Feil: " << result.error << '\n' << "Databasen ble ikke opprettet.\n";
        return 1;
    }
    // The mail key is ensured only after the database exists, so a failure here returns 1 even
    // though the database was already created.
    if (!target.ensureMailKey(err))
        return 1;
    out << "Databasen er opprettet.\n";
    if (older) {
        out << "Den er tom og har versjon " << version << ", uten brukere; \"tiltak-admin upgrade\" eller første "
            << "oppstart oppdaterer den.\n";
        return 0;
    }
    if (!result.generatedAdminPassword.isEmpty()) {
        // Shown this once, to the person setting up the installation; never logged.
        out << "Brukeren «admin» har fått passordet: " << result.generatedAdminPassword << '\n'
            << "Noter det og bytt det ved første pålogging. Det vises ikke igjen.\n";
    } else {
        out << "Brukeren «admin» har installasjonens standard administratorpassord. Bytt det ved første pålogging.\n";
    }
    return 0;
}
