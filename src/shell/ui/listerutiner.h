#pragma once

#include "foundation/sqlparametre.h"
#include "foundation/valgpost.h"

#include <QSqlDatabase>

class QAbstractItemView;
class QComboBox;
class QSqlQuery;
class QWidget;

// The routines screens use to show records by name and read or set their
// keys: a combo box keeps each item's key as its data, a grid the key in its
// first column.

// Refills `boks` with the head pairs, the rows of `sporring` from its current
// row on, the rows of `sql` and the tail pairs (see Valglistebygger). A
// failing statement leaves the head and tail items only and gives false.
// Nothing is selected afterwards: the screen selects with VelgId.
bool FyllListe(QComboBox *boks, const QSqlDatabase &db, const QString &sql, QSqlQuery *sporring = nullptr,
               const QString &hode = {}, const QString &hale = {}, const SqlParametre &parametre = {});
void FyllListe(QComboBox *boks, const Valgposter &poster);

// The key of the selected item of a combo box; -1 for nothing selected or
// any other kind of control.
int ValgtId(const QWidget *kontroll);

// Selects the first item whose key is `id`; nothing is selected when no
// item has it.
void VelgId(QWidget *kontroll, int id);

// Clears the grid's selection; for id > 0 focuses and selects the first row
// whose first column holds id. True when such a row was found.
bool VelgRad(QAbstractItemView *grid, int id);
