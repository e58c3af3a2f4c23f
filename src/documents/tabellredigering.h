#pragma once

#include <QColor>

class QTextCursor;
class QTextTable;

// Table editing at a cursor: the table the cursor stands in, the cell or
// the block of cells it selects. Borders are drawn per cell and side (the
// table collapses its borders, so a cell's side is one line, as thick as the
// cell says): a side of width 0 has no line.
namespace Tabellredigering {

enum class Side { Venstre, Hoyre, Topp, Bunn };

struct Celleomrade
{
    int rad = 0;
    int kolonne = 0;
    int rader = 1;
    int kolonner = 1;
};

// A table of `rader` x `kolonner` at the cursor, columns of equal
// percentage, every side of every cell with a thin line.
QTextTable *settInn(QTextCursor &markor, int rader, int kolonner);
// The cells the cursor covers; nullopt outside a table.
std::optional<Celleomrade> omrade(const QTextCursor &markor);

// Selects the column / row of the caret's cell.
bool merkKolonne(QTextCursor &markor);
bool merkRad(QTextCursor &markor);
// A row below / a column to the right of the cells covered.
bool settInnRad(QTextCursor &markor);
bool settInnKolonne(QTextCursor &markor);
// Removes the rows / columns covered; the last one removes the table.
bool fjernRad(QTextCursor &markor);
bool fjernKolonne(QTextCursor &markor);
// Merges the cells selected; without a selection the caret's cell with the
// one to its right, or (vertically) below it.
bool slaSammen(QTextCursor &markor, bool loddrett = false);
// Splits merged cells back into single ones.
bool del(QTextCursor &markor);
// Columns as equal percentages of the table's width.
bool prosentbredder(QTextCursor &markor);

// The line on one side of the cells covered; width in points, 0 for none.
bool settKant(QTextCursor &markor, Side side, double bredde, const QColor &farge = Qt::black);
double kant(const QTextCursor &markor, Side side);
// The cells' background; an invalid colour removes it.
bool settSkygge(QTextCursor &markor, const QColor &farge);
}
