#pragma once

#include "utvalgslister.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// The selections of a user-defined report: one control per field marked
// "Utvalg" with a selection (s_FlettefeltUtvalg and its definition
// s_FlettefeltUtvalgDef), and the WHERE part built from what the user chose.
//
// s_FlettefeltUtvalgDef.Type is a number; the kinds are:
//
//   1 date field: the field equals the day
//   2 list bound to data (several rows may be chosen): the field's key
//     expression (s_FletteFelt.NokkelFelt) in the chosen Ids
//   3 list of the values in Kilde (comma-separated): the field equals the value
//   4 check box: the field is true or false
//   5 drop-down of the values in Kilde: the field equals the value; the
//     selections named "TiltakStatus" and "AnsattAktiv" are rules of their own
//   6 drop-down bound to data: the field equals the shown text
//   7 period: two dates, the field on or after the first; on the agreement's
//     start (d_Avtale.DatoFra) the end date bounds d_Avtale.DatoTil, else the
//     same field, on or before the second
//
// Every value is bound. Each selection is built; the sheet scrolls.
namespace Egenutvalg {

enum class Type { Ukjent = 0, Dato = 1, Liste = 2, Verdiliste = 3, Avkrysning = 4, Nedtrekk = 5, DataNedtrekk = 6, Periode = 7 };

struct Definisjon
{
    QString navn;      // s_FlettefeltUtvalg.Navn: the control's name after its prefix
    QString tittel;    // the field's FletteTittel
    Type type = Type::Ukjent;
    QString felt;      // the SQL expression it filters (s_FletteFelt.Felt)
    QString nokkel;    // the key expression of a list (s_FletteFelt.NokkelFelt)
    QString sql;       // the statement of a list bound to data (Id, then the shown column)
    QStringList kilde; // the values of a list of values or a drop-down
};

// The selections of the report, by field order; nullopt when the query failed.
std::optional<QList<Definisjon>> les(const QSqlDatabase &db, int rapportId);
// The rows of a list or drop-down bound to data (read-only; a failing
// statement gives nullopt and the control is left out).
std::optional<QList<Utvalgslister::Rad>> rader(const QSqlDatabase &db, const Definisjon &d);

// What the user chose on one control.
struct Valg
{
    QDate fra;           // date field, or the period's start
    QDate til;           // the period's end
    QList<int> ider;     // chosen rows of a list bound to data
    QString tekst;       // the chosen value or shown text
    bool avkrysset = false;
    int posisjon = 0;    // the drop-down's position
};

struct Betingelse
{
    QString sql;  // " WHERE …"
    QVariantList verdier;
};

// The WHERE part: live participants the user may see (`synlige`, from
// TilgangDeltakere), then each selection's condition. `valg` follows `defs`.
Betingelse where(const QList<Definisjon> &defs, const QList<Valg> &valg, const QList<int> &synlige);

// The values of the "TiltakStatus" drop-down.
QStringList tiltakstatuser();
QStringList ansattAktiv();

}
