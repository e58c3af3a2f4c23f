#pragma once

#include "database/bulkinsert.h"
#include "demoids.h"
#include "demopersonfactory.h"
#include "demorandom.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// A scheme of the seeded register.
struct DemoOrdning
{
    int id = 0;
    QString kode;
    bool aktiv = true;
};

struct DemoAvdeling
{
    int id = 0;
    QString navn;
    // What participants of the department work with ("Pakking og montering").
    QString arbeid;
    // Positions offered to participants there.
    QList<int> stillinger;
};

// A staff member: person, staff row and user account.
struct DemoAnsatt
{
    int kontaktId = 0;
    int deltakerId = 0;
    int brukerId = 0;
    int avdeling = 0;   // index into DemoContext::avdelinger
    int gruppe = 0;     // access group (d_Bruker.Tilgang)
    bool tidligere = false;   // left the provider: agreement ended, user blocked
    QString navn;
    QString brukernavn;
};

// An organisation of the contact register with the persons who work there.
struct DemoVirksomhet
{
    int kontaktId = 0;
    QString navn;
    QList<int> personer;
    QList<QString> personNavn;
};

struct DemoTurnus
{
    int id = 0;
    // Index of the plan in DemoContext::turnuser, as made by DemoRegisters.
    enum Plan { Dagtid375, Dagtid35, HalvDag, TreDager, Toskift };
    QString navn;
    int uker = 1;
    QString timerPrUke;   // money text
};

// Everything one run of the demo generator shares between its steps.
class DemoContext
{
public:
    DemoContext(const QSqlDatabase &db, int rowsPerStatement, quint64 seed, const QDate &idag,
                QList<DemoPoststed> poststeder, const DemoPoststed &hjem);

    QSqlDatabase db;
    int rowsPerStatement;
    DemoRandom random;
    // Draws for the documents and attachments, apart from `random` so the
    // other rows stay as they were.
    DemoRandom dokumentTrekk;
    // Draws for the users' login history, likewise apart.
    DemoRandom paloggingTrekk;
    DemoPersonFactory personer;
    DemoIds ids;
    QDate idag;

    // The provider.
    QString bedriftNavn;
    QString domene;   // e-mail and web domain of the provider

    // Registers.
    QList<DemoAvdeling> avdelinger;
    QList<DemoOrdning> ordninger;
    int timegruppeAnsatt = 0;
    int timegruppeTiltak = 0;
    QList<int> stillingerAnsatt;
    QStringList stillingsnavnAnsatt;
    QList<int> lonnstrinnAnsatt;
    QList<int> lonnstrinnTiltak;
    int gruppeVeileder = 0;
    int gruppeLeser = 0;
    int gruppeLeder = 0;
    QList<DemoTurnus> turnuser;
    QHash<QString, int> relasjoner;   // role name -> d_Relasjon.Id (person roles)
    QSet<int> loggTyper;              // journal entry types of s_LoggType
    QHash<QString, int> kontaktgrupper;  // group name -> d_Grupper.Id

    // Staff, and per department the indexes of active staff.
    QList<DemoAnsatt> ansatte;
    QList<QList<int>> aktiveIAvdeling;

    // Contact register.
    QList<DemoVirksomhet> navKontorer;
    QList<DemoVirksomhet> legekontorer;
    QList<DemoVirksomhet> bedrifter;

    std::function<void(const QString &)> fremdrift;
    // The data folder attachments are written to; empty: none.
    QString datamappe;

    // A bulk writer for one table; finish() counts its rows.
    std::unique_ptr<BulkInsert> writer(const QString &table, const QStringList &columns);
    bool finish(BulkInsert &writer, QString *error);
    // Rows written per table.
    QMap<QString, qint64> rader;

    // One statement with bound values (the few updates and reads).
    bool kjor(const QString &sql, const QVariantList &values, QString *error);

    void melding(const QString &text) const;
};
