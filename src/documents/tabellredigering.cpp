/*
 * Table editing on the QTextTable the cursor stands in. Each public call finds the table with
 * currentTable and the block of cells with omrade, then acts on that block; outside a table it
 * returns false and leaves the document as it was. Borders are set per cell side on collapsed
 * tables: settSide writes width 0 as style None, and sideBredde reads style None back as 0. After
 * column changes, likeBredder resets the columns to equal percentages. hverCelle runs a format
 * change over each cell whose anchor lies in the block.
 */
#include "tabellredigering.h"

#include <QTextCursor>
#include <QTextTable>

namespace Tabellredigering {

namespace {

QTextTable *tabell(const QTextCursor &markor)
{
    return markor.currentTable();
}

void settSide(QTextTableCellFormat &f, Side side, double bredde, const QBrush &farge)
{
    // Width above 0 gives a solid line; 0 or less gives no line, so the side reads back as 0.
    const auto stil = bredde > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None;
    switch (side) {
    case Side::Venstre:
        f.setLeftBorder(bredde);
        f.setLeftBorderStyle(stil);
        f.setLeftBorderBrush(farge);
        break;
    case Side::Hoyre:
        f.setRightBorder(bredde);
        f.setRightBorderStyle(stil);
        f.setRightBorderBrush(farge);
        break;
    case Side::Topp:
        f.setTopBorder(bredde);
        f.setTopBorderStyle(stil);
        f.setTopBorderBrush(farge);
        break;
    case Side::Bunn:
        f.setBottomBorder(bredde);
        f.setBottomBorderStyle(stil);
        f.setBottomBorderBrush(farge);
        break;
    }
}

// A side of style None reads as 0, whatever width is stored.
double sideBredde(const QTextTableCellFormat &f, Side side)
{
    switch (side) {
    case Side::Venstre:
        return f.leftBorderStyle() == QTextFrameFormat::BorderStyle_None ? 0 : f.leftBorder();
    case Side::Hoyre:
        return f.rightBorderStyle() == QTextFrameFormat::BorderStyle_None ? 0 : f.rightBorder();
    case Side::Topp:
        return f.topBorderStyle() == QTextFrameFormat::BorderStyle_None ? 0 : f.topBorder();
    case Side::Bunn:
        return f.bottomBorderStyle() == QTextFrameFormat::BorderStyle_None ? 0 : f.bottomBorder();
    }
    return 0;
}

// Example: 3 columns get 33.33% each. The table's width becomes 100% only when it is not already a
// percentage, so a width of 80% is kept.
void likeBredder(QTextTable *t)
{
    QTextTableFormat f = t->format();
    QList<QTextLength> bredder;
    for (int k = 0; k < t->columns(); ++k)
        bredder << QTextLength(QTextLength::PercentageLength, 100.0 / t->columns());
    f.setColumnWidthConstraints(bredder);
    if (f.width().type() != QTextLength::PercentageLength)
        f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    t->setFormat(f);
}

// A merged cell answers cellAt for every position it covers. The anchor check changes its format
// once and skips a merged cell whose anchor lies above or left of the block.
template<typename Handling>
bool hverCelle(const QTextCursor &markor, Handling handling)
{
    QTextTable *t = tabell(markor);
    const std::optional<Celleomrade> o = omrade(markor);
    if (!t || !o)
        return false;
    for (int r = o->rad; r < o->rad + o->rader; ++r)
        for (int k = o->kolonne; k < o->kolonne + o->kolonner; ++k) {
            QTextTableCell celle = t->cellAt(r, k);
            if (celle.row() != r || celle.column() != k)
                continue;
            QTextTableCellFormat f = celle.format().toTableCellFormat();
            handling(f);
            celle.setFormat(f);
        }
    return true;
}

}

QTextTable *settInn(QTextCursor &markor, int rader, int kolonner)
{
    // Zero or negative sizes insert nothing.
    if (rader < 1 || kolonner < 1)
        return nullptr;
    QTextTableFormat f;
    // Collapsed borders with no spacing draw two neighbouring cell sides as one line.
    f.setBorderCollapse(true);
    f.setBorder(0.5);
    f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    f.setCellSpacing(0);
    f.setCellPadding(3);
    f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QList<QTextLength> bredder;
    for (int k = 0; k < kolonner; ++k)
        bredder << QTextLength(QTextLength::PercentageLength, 100.0 / kolonner);
    f.setColumnWidthConstraints(bredder);
    QTextTable *t = markor.insertTable(rader, kolonner, f);
    QTextTableCellFormat celleformat;
    // Every cell gets a 0.5-point black solid line on all four sides, matching what settKant later
    // edits.
    for (Side s : {Side::Venstre, Side::Hoyre, Side::Topp, Side::Bunn})
        settSide(celleformat, s, 0.5, Qt::black);
    for (int r = 0; r < rader; ++r)
        for (int k = 0; k < kolonner; ++k)
            t->cellAt(r, k).setFormat(celleformat);
    // Leaves the caret in the first cell.
    markor = t->firstCursorPosition();
    return t;
}

std::optional<Celleomrade> omrade(const QTextCursor &markor)
{
    QTextTable *t = tabell(markor);
    if (!t)
        return std::nullopt;
    // A complex selection is a selected block of cells, and selectedTableCells fills in its
    // top-left cell and size. Without one, the caret's cell is used with its spans, e.g. a cell at
    // (1,0) merged over 2 rows gives {1,0,2,1}.
    if (markor.hasComplexSelection()) {
        Celleomrade o;
        markor.selectedTableCells(&o.rad, &o.rader, &o.kolonne, &o.kolonner);
        return o;
    }
    const QTextTableCell celle = t->cellAt(markor);
    if (!celle.isValid())
        return std::nullopt;
    return Celleomrade {celle.row(), celle.column(), celle.rowSpan(), celle.columnSpan()};
}

bool merkKolonne(QTextCursor &markor)
{
    QTextTable *t = tabell(markor);
    const std::optional<Celleomrade> o = omrade(markor);
    if (!t || !o)
        return false;
    // Uses the block's left column, from the top cell's start to the bottom cell's end.
    markor.setPosition(t->cellAt(0, o->kolonne).firstCursorPosition().position());
    markor.setPosition(t->cellAt(t->rows() - 1, o->kolonne).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return true;
}

namespace {

// Every row or column removed: the table goes, with the cursor where it stood.
bool fjernTabellen(QTextCursor &markor, const QTextTable *t)
{
    // Positions one before and one after the table take in the frame's boundary characters, so the
    // whole table goes. The work is done on a copy, which is then handed back.
    QTextCursor c = markor;
    c.setPosition(t->firstPosition() - 1);
    c.setPosition(t->lastPosition() + 1, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    markor = c;
    return true;
}

}

bool merkRad(QTextCursor &markor)
{
    QTextTable *t = tabell(markor);
    const std::optional<Celleomrade> o = omrade(markor);
    if (!t || !o)
        return false;
    markor.setPosition(t->cellAt(o->rad, 0).firstCursorPosition().position());
    markor.setPosition(t->cellAt(o->rad, t->columns() - 1).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return true;
}

bool settInnRad(QTextCursor &markor)
{
    QTextTable *t = tabell(markor);
    const std::optional<Celleomrade> o = omrade(markor);
    if (!t || !o)
        return false;
    // The row goes under the block's last row: block rad 1, rader 2 gives ny 3.
    const int ny = o->rad + o->rader;
    // The new row takes the formats (borders, shading) of the row above it.
    t->insertRows(ny, 1);
    for (int k = 0; k < t->columns(); ++k) {
        QTextTableCell celle = t->cellAt(ny, k);
        // A position still covered by a cell starting above ny is skipped, so only cells that
        // begin in the new row take the formats.
        if (celle.row() == ny)
            celle.setFormat(t->cellAt(ny - 1, k).format().toTableCellFormat());
    }
    return true;
}

bool settInnKolonne(QTextCursor &markor)
{
    QTextTable *t = tabell(markor);
    const std::optional<Celleomrade> o = omrade(markor);
    if (!t || !o)
        return false;
    const int ny = o->kolonne + o->kolonner;
    t->insertColumns(ny, 1);
    for (int r = 0; r < t->rows(); ++r) {
        QTextTableCell celle = t->cellAt(r, ny);
        if (celle.column() == ny)
            celle.setFormat(t->cellAt(r, ny - 1).format().toTableCellFormat());
    }
    // The new column resets all columns to equal shares: 3 columns become 4 at 25% each.
    likeBredder(t);
    return true;
}

bool fjernRad(QTextCursor &markor)
{
    QTextTable *t = tabell(markor);
    const std::optional<Celleomrade> o = omrade(markor);
    if (!t || !o)
        return false;
    // Removing as many rows as the table has removes the table instead of leaving it empty.
    if (o->rader >= t->rows())
        return fjernTabellen(markor, t);
    t->removeRows(o->rad, o->rader);
    return true;
}

bool fjernKolonne(QTextCursor &markor)
{
    QTextTable *t = tabell(markor);
    const std::optional<Celleomrade> o = omrade(markor);
    if (!t || !o)
        return false;
    if (o->kolonner >= t->columns())
        return fjernTabellen(markor, t);
    t->removeColumns(o->kolonne, o->kolonner);
    likeBredder(t);
    return true;
}

bool slaSammen(QTextCursor &markor, bool loddrett)
{
    QTextTable *t = tabell(markor);
    const std::optional<Celleomrade> o = omrade(markor);
    if (!t || !o)
        return false;
    // Qt merges a selected block directly.
    if (markor.hasComplexSelection()) {
        t->mergeCells(markor);
        return true;
    }
    if (loddrett) {
        // The block must not touch the last row, and the cell below must start at the same column
        // with the same width. Example: a 1x2 block at (0,1) with a 2-wide cell below gives
        // mergeCells(0,1,2,2).
        if (o->rad + o->rader >= t->rows())
            return false;
        const QTextTableCell under = t->cellAt(o->rad + o->rader, o->kolonne);
        if (under.column() != o->kolonne || under.columnSpan() != o->kolonner)
            return false;
        t->mergeCells(o->rad, o->kolonne, o->rader + under.rowSpan(), o->kolonner);
    } else {
        // Same rule to the right: the right neighbour must start on the block's row and span the
        // same rows.
        if (o->kolonne + o->kolonner >= t->columns())
            return false;
        const QTextTableCell hoyre = t->cellAt(o->rad, o->kolonne + o->kolonner);
        if (hoyre.row() != o->rad || hoyre.rowSpan() != o->rader)
            return false;
        t->mergeCells(o->rad, o->kolonne, o->rader, o->kolonner + hoyre.columnSpan());
    }
    return true;
}

bool del(QTextCursor &markor)
{
    QTextTable *t = tabell(markor);
    const std::optional<Celleomrade> o = omrade(markor);
    if (!t || !o)
        return false;
    bool delt = false;
    // Each anchored merged cell in the block goes back to 1x1 cells. The result is true only when
    // at least one cell was split.
    for (int r = o->rad; r < o->rad + o->rader; ++r)
        for (int k = o->kolonne; k < o->kolonne + o->kolonner; ++k) {
            const QTextTableCell celle = t->cellAt(r, k);
            if (celle.row() == r && celle.column() == k && (celle.rowSpan() > 1 || celle.columnSpan() > 1)) {
                t->splitCell(r, k, 1, 1);
                delt = true;
            }
        }
    return delt;
}

bool prosentbredder(QTextCursor &markor)
{
    QTextTable *t = tabell(markor);
    if (!t)
        return false;
    likeBredder(t);
    return true;
}

bool settKant(QTextCursor &markor, Side side, double bredde, const QColor &farge)
{
    QTextTable *t = tabell(markor);
    // A table with separate borders is switched to collapsed with no spacing first, so each cell
    // side draws as a single line.
    if (t && !t->format().borderCollapse()) {
        QTextTableFormat f = t->format();
        f.setBorderCollapse(true);
        f.setCellSpacing(0);
        t->setFormat(f);
    }
    // Negative widths are clamped to 0, which means no line.
    return hverCelle(markor, [&](QTextTableCellFormat &f) { settSide(f, side, qMax(0.0, bredde), farge); });
}

double kant(const QTextCursor &markor, Side side)
{
    QTextTable *t = tabell(markor);
    const std::optional<Celleomrade> o = omrade(markor);
    if (!t || !o)
        return 0;
    // Only the block's top-left cell is read.
    return sideBredde(t->cellAt(o->rad, o->kolonne).format().toTableCellFormat(), side);
}

bool settSkygge(QTextCursor &markor, const QColor &farge)
{
    return hverCelle(markor, [&](QTextTableCellFormat &f) {
        // An invalid colour clears the cell's own background.
        if (farge.isValid())
            f.setBackground(farge);
        else
            f.clearBackground();
    });
}

}
