#pragma once

#include "shell/kolonnevalg.h"

#include <QList>
#include <QSqlDatabase>

// The kinds of absence notice (d_FraverMelding.MeldingTypeId): the twelve
// rows of s_FraverType, 1 "EM - Egenmelding" to 12 "Forsentkomming"; 0 is
// "not set".
namespace Fravertyper {

constexpr int IkkeSatt = 0;
constexpr int Egenmelding = 1;
constexpr int Sykemelding = 2;
constexpr int Udokumentert = 8;

// The types as the register holds them, by Id; the shipped texts when the
// register cannot be read or is empty (the error goes to *feil).
QList<Kolonnevalg> les(const QSqlDatabase &db, QString *feil = nullptr);
// The texts the program ships.
QList<Kolonnevalg> standard();

}
