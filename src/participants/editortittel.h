#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The heading of the document editor: who the journal entry belongs to,
// its title and the day it was registered, as "Kari Aas: Notat (05.03.2024)".
// The participant's name goes before the
// contact's; an entry of neither that is a task gets "Oppgave: ".
namespace Editortittel {

struct Rad
{
    QString tittel;
    bool oppgave = false;
    QDateTime datoReg;
    QString deltakerNavn;
    QString kontaktNavn;
};

QString lag(const Rad &rad);
// The heading of entry `loggId`; nullopt when it cannot be read (logged as
// "FEIL! Får ikke hentet ut tittel til editor").
std::optional<QString> hent(const QSqlDatabase &db, int loggId);

}
