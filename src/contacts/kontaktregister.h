#pragma once

#include "database/datasettbeskrivelse.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The contact register (d_Kontakt) as the contact form and the main
// window's commands use it. Every value is bound.
namespace Kontaktregister {

inline const QString Tabell = QStringLiteral("d_Kontakt");

// The columns the contact form edits, with the soft-delete columns.
Datasettbeskrivelse datasettbeskrivelse();

// "Ny kontakt" (person) and "Nytt firma": a row named "<Ny>" in Norway
// (s_Land keys are the ISO numbers, so Norway is 578; 1 named no country),
// status "Aktiv". An organisation's date is the day it was registered
// ("Opprettet"); a person gets no birth date (today's made every new person
// look born today). The new Id, or 0 with *feil.
int opprett(const QSqlDatabase &db, bool person, QString *feil = nullptr);

// The live participant (or staff member) whose person this contact is; 0
// when there is none.
int deltakerId(const QSqlDatabase &db, int kontaktId);

// The first organisation the contact is related to (a live relation from
// this contact to an organisation): its Id (0 when none) and trimmed name.
struct Tilknytning
{
    int firmaId = 0;
    QString navn;
};
Tilknytning tilknyttet(const QSqlDatabase &db, int kontaktId);

}
