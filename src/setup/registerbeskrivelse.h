#pragma once

#include "shell/redigerbarkolonne.h"

#include "database/datasettbeskrivelse.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

class Datasett;
class Registermodell;

// What one register grid of the setup screens edits (positions, hour groups,
// salary steps, company shift plans and their days, days off, a scheme's
// rates and places): the table and its columns, which rows it lists and in
// what order, what a new row gets, how a row is deleted and what stops it,
// and what else a change sets going. Registermodell runs it; every register
// is one such value.
struct Registerbeskrivelse
{
    enum class Sletting {
        Helt,            // deleted outright at once
        HeltEtterSporsmal, // deleted outright after a yes to slettSporsmal
        TilSoppel,       // into the recycle bin after a yes, restorable
    };

    QString tabell;
    // Fields written besides the editable columns (the parent key is added).
    QList<Datasettkolonne> felter;
    QList<RedigerbarKolonne> kolonner;
    // A fixed condition of the program's own, its values bound by name
    // (Registermodell::settBetingelsesverdier); empty: every row.
    QString betingelse;
    // The parent record's key column (a rate's OrdningId); a new row gets it.
    QString forelderfelt;
    // ORDER BY; empty: by Id.
    QString rekkefolge;
    QString tomTekst;
    QString nyTekst;
    QString slettTekst;

    // The values of a new row.
    std::function<QVariantMap(const Registermodell &modell)> nyeVerdier;

    Sletting sletting = Sletting::Helt;
    // The question before a delete ("Vil du slette turnusen Natt?") and its caption.
    std::function<QString(const QSqlDatabase &db, const Registermodell &modell, int rad)> slettSporsmal;
    QString slettTittel;
    // Recycle bin: the name it keeps (a column) and where it came from.
    QString soppelNavnefelt;
    QString soppelSted;
    // Why the row may not go ("Stillingen er i bruk på 3 avtaler ..."); empty: it may.
    std::function<QString(const QSqlDatabase &db, int id)> iBruk;
    // Run in the transaction of a delete, given the row as it was.
    std::function<bool(const QSqlDatabase &db, const Registermodell &modell, int rad, QString *feil)> slettes;

    // The shared lookups ("sqlLkStilling") that list this table: re-read
    // after every change.
    QStringList oppslag;

    // Before a typed value is taken: nullopt lets it through; a text refuses
    // it with that message; an empty text drops it silently (a question
    // answered no).
    std::function<std::optional<QString>(const Registermodell &modell, int rad, const QString &felt,
                                         const QVariant &verdi)>
        sjekk;
    // After the value is in the row, before the row is saved, in the same
    // transaction: may set other fields of the row (a day's hours) and write
    // what follows from the change (new day rows, hours marked stale).
    std::function<bool(const QSqlDatabase &db, Datasett &rad, const QString &felt, QString *feil)> feltEndret;
};
