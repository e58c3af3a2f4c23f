#include "initcommand.h"

#include "admintarget.h"
#include "database/databasecreator.h"
#include "database/schemaversion.h"

int runInitCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    AdminTarget target;
    if (!AdminTarget::read(args, err, &target))
        return 1;
    DatabaseCreator::Options options;
    options.adminPasswordHash = target.adminPasswordHash;
    out << "Oppretter ny database (" << SchemaVersion::Current << "): " << target.connection.description() << '\n';
    out.flush();
    const DatabaseCreator::Result result = DatabaseCreator::createNew(target.connection, options);
    if (!result.ok) {
        err << "Feil: " << result.error << '\n' << "Databasen ble ikke opprettet.\n";
        return 1;
    }
    out << "Databasen er opprettet.\n";
    if (!result.generatedAdminPassword.isEmpty()) {
        // Shown this once, to the person setting up the installation; never logged.
        out << "Brukeren «admin» har fått passordet: " << result.generatedAdminPassword << '\n'
            << "Noter det og bytt det ved første pålogging. Det vises ikke igjen.\n";
    } else {
        out << "Brukeren «admin» har installasjonens standard administratorpassord. Bytt det ved første pålogging.\n";
    }
    return 0;
}
