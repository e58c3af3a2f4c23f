// The schema upgrade on a large database of the oldest version: 20,000
// participants with their contacts and agreements and 200,000 journal rows.
// Prints the seconds of each step and of the whole run, and as a reference,
// measured in the same run on the same database, the seconds of a plain
// VACUUM INTO copy of it.
#include "database/databasecreator.h"
#include "database/schemaupgrade.h"
#include "database/upgradeprogress.h"
#include "foundation/dbconnection.h"
#include "foundation/sqlvalue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Each participant gets one contact, one participant and one agreement row; its contact id follows
// the company contacts, so participant 1 has contact 201.
constexpr int Participants = 20000;
constexpr int JournalRows = 200000;
// Contacts 1 to Companies are companies (Person false); the FirmaId and BedriftId values written
// later are 1 + i % Companies, so they always fall in this range.
constexpr int Companies = 200;

// A progress sink that drops messages and prints each finished step's version and seconds,
// flushing so every line shows while the upgrade is still running.
class StepTimes : public UpgradeProgress
{
public:
    void melding(const QString &, int) override {}
    void stegFullfort(const QString &versjon, qint64 millisekunder) override
    {
        std::printf("  %-6s %8.2f s\n", qPrintable(versjon), double(millisekunder) / 1000.0);
        std::fflush(stdout);
    }
};

// Prints the message to stderr and returns false, so a caller can end with return fail(...).
bool fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    return false;
}

// Writes every row in one write transaction from beginWrite to commit, reusing four prepared
// statements with positional values bound per row; any failed exec returns before the commit.
bool fill(DbConnection &c)
{
    const QSqlDatabase db = c.database();
    QString error;
    if (!c.beginWrite(&error))
        return fail(error);
    QSqlQuery contact(db), participant(db), agreement(db), journal(db);
    contact.prepare("INSERT INTO d_Kontakt (Id, Person, Fornavn, Etternavn, FirmaId, Mobil, Epost, LandKode, Land) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    participant.prepare("INSERT INTO d_Deltaker (Id, KontaktId, Aktiv) VALUES (?, ?, ?)");
    agreement.prepare("INSERT INTO d_Avtale (Id, DeltakerId, OrdningId, DatoFra, TimerPrUke, BedriftId, BedriftKontaktId) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?)");
    journal.prepare("INSERT INTO d_Logg (Id, DeltakerId, PersonId, TypeId, Tittel, Notat, DatoReg, Oppgave, TidDager) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The companies go in first so that every company id bound to a participant or agreement names
    // an existing contact.
    for (int i = 1; i <= Companies; ++i) {
        contact.addBindValue(i);
        contact.addBindValue(false);
        contact.addBindValue(QString());
        contact.addBindValue(QStringLiteral("Bedrift %1 AS").arg(i));
        contact.addBindValue(QVariant());
        contact.addBindValue(QVariant());
        contact.addBindValue(QVariant());
        contact.addBindValue(QStringLiteral("NO"));
        contact.addBindValue(QStringLiteral("Norge"));
        if (!contact.exec())
            return fail(contact.lastError().text());
    }
    const QDate start(2010, 1, 4);
    for (int i = 1; i <= Participants; ++i) {
        const int contactId = Companies + i;
        contact.addBindValue(contactId);
        contact.addBindValue(true);
        contact.addBindValue(QStringLiteral("Fornavn%1").arg(i));
        contact.addBindValue(QStringLiteral("Etternavn%1").arg(i));
        // Every third participant belongs to a company: i = 3 gives FirmaId 1 + 3 % 200 = 4.
        contact.addBindValue(i % 3 == 0 ? QVariant(1 + i % Companies) : QVariant());
        // The mobile number is "9" followed by i padded to seven digits: i = 42 gives "90000042".
        contact.addBindValue(QStringLiteral("9%1").arg(i, 7, 10, QLatin1Char('0')));
        contact.addBindValue(QStringLiteral("person%1@eksempel.no").arg(i));
        contact.addBindValue(i % 10 == 0 ? QStringLiteral("SE") : QStringLiteral("NO"));
        contact.addBindValue(i % 10 == 0 ? QStringLiteral("Sverige") : QStringLiteral("Norge"));
        participant.addBindValue(i);
        participant.addBindValue(contactId);
        participant.addBindValue(true);
        agreement.addBindValue(i);
        agreement.addBindValue(i);
        agreement.addBindValue(1 + i % 8);
        // Start dates cycle over 2000 days from start, so i = 2000 lands on start itself.
        agreement.addBindValue(SqlValue::date(start.addDays(i % 2000)));
        // Every fourth agreement has no weekly hours and every second one has a company.
        agreement.addBindValue(i % 4 == 0 ? QVariant() : QVariant(37.5));
        agreement.addBindValue(i % 2 == 0 ? QVariant(1 + i % Companies) : QVariant());
        agreement.addBindValue(QVariant());
        // All three statements run per participant; the error joins the three texts because any
        // one of them may be the one that failed.
        if (!contact.exec() || !participant.exec() || !agreement.exec())
            return fail(contact.lastError().text() + participant.lastError().text() + agreement.lastError().text());
    }
    // The sentence repeated six times gives every journal row the same sizeable note, bound as
    // bytes.
    const QByteArray note = QByteArray("Samtale med deltakeren om arbeidstrening, oppfølging og videre plan. ").repeated(6);
    for (int i = 1; i <= JournalRows; ++i) {
        // Journal rows go round the participants: i = 1 gives participant 2, i = 20000 gives
        // participant 1; PersonId is that participant's contact id.
        const int who = 1 + i % Participants;
        journal.addBindValue(i);
        journal.addBindValue(who);
        journal.addBindValue(Companies + who);
        journal.addBindValue(1 + i % 5);
        journal.addBindValue(QStringLiteral("Notat %1").arg(i));
        journal.addBindValue(note);
        // Registration times cycle over 3000 days, always at 09:00.
        journal.addBindValue(SqlValue::timestamp(QDateTime(start.addDays(i % 3000), QTime(9, 0))));
        journal.addBindValue(i % 20 == 0);
        journal.addBindValue(i % 7);
        if (!journal.exec())
            return fail(journal.lastError().text());
    }
    // The statements are finished before the commit so none of them is still active when the
    // transaction ends.
    contact.finish();
    participant.finish();
    agreement.finish();
    journal.finish();
    if (!c.commit(&error))
        return fail(error);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    ConnectionOptions options;
    // The file lies in the temporary directory, which is removed with dir when main returns.
    options.sqliteFile = dir.filePath(QStringLiteral("s_vtDB.add"));
    options.createFile = true;
    QString error;
    auto c = DbConnection::open(options, &error);
    // The schema is created at the oldest version, so the upgrade starts from there.
    if (!c || !DatabaseCreator::createSchemaAt(*c, SchemaVersion::Oldest, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("Fyller en database av versjon %s: %d deltakere, %d avtaler, %d journalrader ...\n",
                qPrintable(SchemaVersion::Oldest), Participants, Participants, JournalRows);
    std::fflush(stdout);
    QElapsedTimer clock;
    clock.start();
    if (!fill(*c))
        return 1;
    // The size is read after the commit, so it is that of the filled file.
    std::printf("Fylt på %.2f s; databasen er %.1f MB\n", double(clock.elapsed()) / 1000.0,
                double(QFileInfo(options.sqliteFile).size()) / 1e6);

    // Reference: a plain copy of the same database, as the upgrade's safety copy takes it.
    clock.restart();
    QSqlQuery copy(c->database());
    // VACUUM INTO writes a compacted copy of the open database to the bound path.
    copy.prepare(QStringLiteral("VACUUM INTO ?"));
    copy.addBindValue(dir.filePath(QStringLiteral("kopi.add")));
    if (!copy.exec()) {
        std::fprintf(stderr, "%s\n", qPrintable(copy.lastError().text()));
        return 1;
    }
    const double copySeconds = double(clock.elapsed()) / 1000.0;
    std::printf("Referanse, VACUUM INTO-kopi: %.2f s\n", copySeconds);

    std::printf("Oppdatering, sekunder per steg:\n");
    std::fflush(stdout);
    StepTimes progress;
    clock.restart();
    // The upgrade gets the temporary directory's path, so what it writes there goes away with the
    // directory.
    const SchemaUpgrade::Result r = SchemaUpgrade::kjor(*c, dir.path(), progress);
    // The time is taken before the result is checked, but it is printed only on success.
    const double upgradeSeconds = double(clock.elapsed()) / 1000.0;
    if (!r.ok) {
        std::fprintf(stderr, "Oppdateringen feilet (kode %d): %s\n", r.kode, qPrintable(r.melding));
        return 1;
    }
    std::printf("Oppdatering i alt (med sikkerhetskopi): %.2f s\n", upgradeSeconds);
    // The ratio of the two runs: a 6.0 s upgrade against a 2.0 s copy prints 3.0.
    std::printf("Forhold oppdatering/kopi: %.1f\n", upgradeSeconds / copySeconds);
    return 0;
}
