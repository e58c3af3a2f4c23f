#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

class DbConnection;

// Fills a new database with made-up but realistic data for demonstrations,
// training and load tests: the provider with its departments, staff with
// user accounts and access groups, the contact register (NAV offices and
// case officers, GPs, firms), and the given number of participants with
// agreements, responsible staff, relations, journal, tasks, absence, shift
// plans, the register of days off and the hours of the previous and the
// current month (DemoTimer).
//
// The same seed and day give the same rows on every machine (the password
// hash aside, which has a fresh salt). Keys are written explicitly, after
// the highest key already there, and the engine's key counters are moved
// past them at the end. Every row goes in through bound values in
// multi-row statements; call it inside one write transaction.
class DemoDataGenerator
{
public:
    struct Options
    {
        int deltakere = 200;
        quint64 seed = 1;
        // Every demo user's password; hashed once.
        QString passord;
        // Agreements, journal and absence are placed around this day.
        QDate idag = QDate::currentDate();
        // The data folder: journal attachments are written to its "Vedlegg"
        // folder. Empty (a database on a server): no files.
        QString datamappe;
        // Progress lines for long runs.
        std::function<void(const QString &)> fremdrift;
    };

    struct Bruker
    {
        QString brukernavn;
        QString navn;
        QString gruppe;
        QString avdeling;
    };

    struct Result
    {
        QString bedrift;
        // The named demo users: department head, counsellor and reader.
        QList<Bruker> brukere;
        // Further staff who can log in with the same password.
        int andreBrukere = 0;
        QMap<QString, qint64> rader;
        qint64 raderTotalt() const;
    };

    // Counts that follow from the number of participants.
    static int avdelinger(int deltakere);
    static int ansatte(int deltakere);

    static bool generate(DbConnection &connection, const Options &options, Result *result, QString *error);
};
