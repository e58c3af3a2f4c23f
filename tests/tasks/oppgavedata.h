#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// Users and tasks for the task tests, written straight into a test database.
namespace Oppgavedata {

inline const QDateTime Tid(QDate(2024, 5, 15), QTime(10, 30));

struct Brukervalg
{
    QString fornavn;
    QString etternavn;
    QString kortNavn;
    bool sperret = false;
    bool slettet = false;
};

// A user with a staff member behind it; the new d_Bruker.Id.
int bruker(const QSqlDatabase &db, const Brukervalg &valg);
// A task owned by `brukerId`, with these columns on top; its Id.
int oppgave(const QSqlDatabase &db, int brukerId, const QString &tittel, const QVariantMap &verdier = {});
// An attachment link of an entry; its Id.
int vedlegg(const QSqlDatabase &db, int loggId, const QString &fil);
// Every insert into d_Logg_Vedlegg fails from now on.
bool avvisVedlegg(const QSqlDatabase &db);

}
