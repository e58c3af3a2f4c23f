#pragma once

#include "foundation/valgpost.h"

class QAbstractItemView;
class QComboBox;
class QWidget;

// The routines screens use to show records by name and read or set their
// keys: a combo box keeps each item's key as its data, a grid the key in its
// first column.

// Refills `boks` with the items the folder's logic built (Valglistebygger
// reads them from the database). Nothing is selected afterwards: the screen
// selects with VelgId.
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
