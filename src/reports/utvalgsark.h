#pragma once

#include "shell/rapportparametre.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The selection sheets of the report window: which controls each shows, and
// what it writes into the report parameter table (SettUtvalg). Parameters a
// sheet does not write keep their values.
namespace Utvalgsark {

// The list a sheet's main grid holds.
enum class Liste { Ingen, Grupper, Personal, Ordninger, Bedrifter, Brukere, NavKontor, ArbeidsAnsvar };

enum Kontroll : quint32 {
    Periode = 1u << 0,
    SkjulPersonnr = 1u << 1,
    SkjulUtvalg = 1u << 2,
    SkjulProgram = 1u << 3,
    SkjulTopptekst = 1u << 4,
    VisKunAktive = 1u << 5,
    Metode = 1u << 6,
    Kontaktperson = 1u << 7,
    Status = 1u << 8,
    Ansvarlig = 1u << 9,
    VisArbeidsleder = 1u << 10,
    VisVarighet = 1u << 11,
    OrdningOgAvdeling = 1u << 12,
    ManedOgAr = 1u << 13,
    Type = 1u << 14,
    Ordningstype = 1u << 15,
    Loggtype = 1u << 16,
    PersonTiltak = 1u << 17,
    VisAktiveMedOppgaver = 1u << 18,
    IntetUtvalg = 1u << 19,
};

struct Ark
{
    QString navn;
    Liste liste = Liste::Ingen;
    QString listetittel;
    quint32 kontroller = 0;
};

// Every sheet, in the order the window stacks them.
const QList<Ark> &alle();
// The sheet of that name (exact), or nullptr.
const Ark *finn(const QString &navn);

// What the user chose on the sheet shown, gathered by the window.
struct Valg
{
    // Ids of the main grid's chosen rows (valgteIder gives their order).
    QList<int> valgte;
    QStringList valgteNavn;
    // "tabsPersonalListe": the current row of the person's schemes when
    // exactly one person is chosen and that list is shown, else 0.
    int personTiltak = 0;
    QDate fra;
    QDate til;
    bool skjulPersonnr = false;
    bool skjulUtvalg = false;
    bool skjulProgram = false;
    bool skjulTopptekst = false;
    bool visArbeidsleder = false;
    bool visVarighet = false;
    int metode = 0;         // 0 "Stående utskrift", 1 "Liggende utskrift"
    int status = 0;         // 0 "<Alle>" ... 5 "På venteliste"
    int ansvarlig = 0;      // Did, 0 "<Alle>"
    int kontaktperson = 0;  // 0 "Arbeidsleder", 1 "Ansvarlig", 2 "Saksbehandler"
    int ordning = 0;        // current row of the scheme lookup
    int avdeling = 0;       // current row of the department lookup
    int maned = 1;
    int ar = 0;
    int type = 0;           // "tabsPersonalArbAns": 0 per ansatt, 1 arbeidsleder, 2 ansvarlig
    int ordningstype = 0;
    int loggtype = 0;       // the log type's number, 0 "<Alle>"
};

void SettUtvalg(const QString &ark, const Valg &valg, Rapportparametre &parametre);

// The chosen ids as the reports take them: the selected rows from the last
// selected to the first, joined by ", "; none selected: the current row.
QList<int> valgteIder(const QList<int> &merketIRekkefolge, int gjeldende);
QString idTekst(const QList<int> &ider);

// month/day/year without leading zeros, as the layouts put it in SQL.
QString sqlDato(const QDate &dato);

struct Tidsrom
{
    QDate fra;
    QDate til;
};
// One month back to today.
Tidsrom standardPeriode(const QDate &idag);
// The latest calendar quarter that ends on or before `naa`.
Tidsrom sisteKvartal(const QDateTime &naa);

// Status items of "tabsTiltakStatus" and log types of "tabsPersonalLogg".
QStringList statuser();
QList<QPair<int, QString>> loggtyper();
QStringList ordningstyper();
QStringList arbeidsAnsvarTyper();

}
