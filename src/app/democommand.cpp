/*
 * Runs "tiltak-admin demo": it parses the arguments, finds the target through AdminTarget, and
 * creates a new database with DatabaseCreator, whose fill step runs DemoDataGenerator. After
 * creation the installation file gets its mail key. The summary then lists the demo users with
 * their shared random password and the administrator's login. It returns 2 for bad arguments, 1
 * for any later failure and 0 on success.
 */
#include "democommand.h"

#include "admintarget.h"
#include "database/databasecreator.h"
#include "demo/demodatagenerator.h"
#include "database/schemaversion.h"
#include "foundation/passwordhash.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>

namespace {

// Upper limit for --participants, checked in parse.
constexpr int MaksDeltakere = 1000000;

struct Arguments
{
    QStringList positional;
    int deltakere = 0;
    // Used when --seed is not given.
    quint64 seed = 1;
};

// Options take their value as the next argument or after "=".
bool parse(const QStringList &args, Arguments *out, QTextStream &err)
{
    for (int i = 0; i < args.size(); ++i) {
        QString name = args.at(i);
        if (!name.startsWith(QLatin1String("--"))) {
            out->positional << name;
            continue;
        }
        QString value;
        // "--seed=42" splits into name "--seed" and value "42". "--seed 42" takes the next
        // argument, so it is not counted as positional. An option at the end with no value gets an
        // empty value, and the number check then fails.
        const qsizetype eq = name.indexOf(QLatin1Char('='));
        if (eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        } else if (i + 1 < args.size()) {
            value = args.at(++i);
        }
        bool ok = false;
        if (name == QLatin1String("--participants")) {
            out->deltakere = value.toInt(&ok);
            if (!ok || out->deltakere < 1 || out->deltakere > MaksDeltakere) {
                err << "Feil: --participants må være et tall fra 1 til " << MaksDeltakere << ".\n";
                return false;
            }
        } else if (name == QLatin1String("--seed")) {
            out->seed = value.toULongLong(&ok);
            if (!ok) {
                err << "Feil: --seed må være et heltall fra 0 og oppover.\n";
                return false;
            }
        } else {
            err << "Feil: ukjent valg " << name << ".\n";
            return false;
        }
    }
    // Still 0 only when --participants was never given, since the range check rejects 0 and
    // negative values.
    if (out->deltakere == 0) {
        err << "Feil: oppgi antall deltakere med --participants N.\n";
        return false;
    }
    if (out->positional.size() > 1) {
        err << "Feil: bare én innstillingsfil kan oppgis.\n";
        return false;
    }
    return true;
}

} // namespace

int runDemoCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    Arguments a;
    if (!parse(args, &a, err)) {
        err << "Bruk: tiltak-admin demo [INNSTILLINGSFIL] --participants N [--seed S]\n";
        return 2;
    }
    AdminTarget target;
    if (!AdminTarget::read(a.positional, err, &target))
        return 1;

    DemoDataGenerator::Options demo;
    demo.deltakere = a.deltakere;
    demo.seed = a.seed;
    // One random password is shared by every demo user and printed in the summary below.
    demo.passord = PasswordHash::tilfeldig(12);
    // Attachments go beside a database file; a server database gets none.
    if (!target.connection.sqliteFile.isEmpty())
        demo.datamappe = QFileInfo(target.connection.sqliteFile).absolutePath();
    demo.fremdrift = [&out](const QString &line) {
        out << "  " << line << '\n';
        out.flush();
    };
    // Written by the fill callback, which captures it by reference, so it holds data only after
    // createNew has succeeded.
    DemoDataGenerator::Result filled;
    DatabaseCreator::Options options;
    options.adminPasswordHash = target.adminPasswordHash;
    // Taken from the generator's options, so the creator and the generated data use the same
    // today.
    options.today = demo.idag;
    options.fill = [&](DbConnection &connection, QString *error) {
        return DemoDataGenerator::generate(connection, demo, &filled, error);
    };

    const QLocale norsk(QLocale::NorwegianBokmal, QLocale::Norway);
    out << "Oppretter demodatabase (" << SchemaVersion::Current << ") med " << norsk.toString(a.deltakere)
        << " deltakere, frø " << a.seed << ": " << target.connection.description() << '\n';
    out.flush();
    QElapsedTimer clock;
    clock.start();
    const DatabaseCreator::Result result = DatabaseCreator::createNew(target.connection, options);
    if (!result.ok) {
        err << "Feil: " << result.error << '\n' << "Databasen ble ikke opprettet.\n";
        return 1;
    }
    // Runs only after the database exists, so a failure here returns 1 even though the database
    // has been created.
    if (!target.ensureMailKey(err))
        return 1;
    out << "Demodatabasen for «" << filled.bedrift << "» er opprettet: " << norsk.toString(filled.raderTotalt())
        << " rader på " << norsk.toString(double(clock.elapsed()) / 1000.0, 'f', 1) << " s.\n\n";

    // The demo users' password is demo data; it is printed here, never logged.
    out << "Demobrukere (alle med passordet " << demo.passord << "):\n";
    for (const DemoDataGenerator::Bruker &b : filled.brukere)
        out << "  " << b.brukernavn.leftJustified(10) << ' ' << b.navn << ", " << b.gruppe << ", " << b.avdeling << '\n';
    out << "  og " << filled.andreBrukere << " andre ansatte med brukernavn som fornavn.etternavn\n";
    // Chooses the admin line by whether creation returned a generated password; when none was
    // returned, the installation's default administrator password applies.
    if (!result.generatedAdminPassword.isEmpty())
        out << "  " << QStringLiteral("admin").leftJustified(10) << " hovedadministrator, passord "
            << result.generatedAdminPassword << '\n';
    else
        out << "  " << QStringLiteral("admin").leftJustified(10)
            << " hovedadministrator, installasjonens standard administratorpassord\n";
    return 0;
}
