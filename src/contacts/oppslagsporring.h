#pragma once

#include "oppslagsynlighet.h"

#include "shell/oppslagtjeneste.h"

#include <QString>
#include <QVariantMap>

// A lookup's statement and the values bound to it.
struct OppslagSql
{
    QString sql;
    QVariantMap verdier;
};

// The statements of the lookup dialog, per mode. Every list gives the
// columns Id and Navn (persons "Etternavn, Fornavn", organisations their
// name), and Fodselsdato or PersonNr where the mode shows them. Deleted rows
// are never listed, and neither are the contacts and participants the user
// may not see (OppslagSynlighet).
//
// The search text is bound, never part of the statement, and matched as a
// case-insensitive substring of what the mode's search hint promises:
// persons and staff by "Etternavn, Fornavn" or, when the text is a date,
// by birth date, or by personal number in either form (PersonNrSok); organisations by name or organisation number; departments
// and merge fields by name.
class OppslagSporring
{
public:
    // Any mode but Tekstmal (see TekstmalSortering). `ekstraBetingelse` is
    // the program's own SQL on d_Kontakt's columns and applies in Person
    // mode only ("AND (" + condition + ")").
    static OppslagSql lag(OppslagModus modus, const QString &sokeTekst, const OppslagSynlighet &synlighet,
                          const QString &ekstraBetingelse = {});

    // Person mode's extra condition of the new-participant command: the
    // person is not already a (not deleted) participant.
    static QString ikkeDeltaker();

    // A search text that names a day ("24.12.1990", "24121990", "241290"),
    // else an invalid date. Two-digit years are taken as the latest year not
    // after `idag`'s.
    static QDate somDato(const QString &sokeTekst, const QDate &idag);
};
