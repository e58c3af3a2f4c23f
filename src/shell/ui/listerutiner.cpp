/*
 * Helpers that put keyed items into combo boxes and read or select those keys in combo boxes and
 * grids.
 */
#include "listerutiner.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>

void FyllListe(QComboBox *boks, const Valgposter &poster)
{
    // Signals are blocked so clearing and refilling does not fire the box's change handlers once
    // per step.
    const QSignalBlocker blokk(boks);
    boks->clear();
    for (const Valgpost &post : poster)
        boks->addItem(post.tekst, post.id);
    boks->setCurrentIndex(-1);
}

int ValgtId(const QWidget *kontroll)
{
    const auto *boks = qobject_cast<const QComboBox *>(kontroll);
    if (!boks || boks->currentIndex() < 0)
        return -1;
    bool ok = false;
    // Item data that does not convert to an int reads as -1, the same as nothing selected.
    const int id = boks->currentData().toInt(&ok);
    return ok ? id : -1;
}

void VelgId(QWidget *kontroll, int id)
{
    auto *boks = qobject_cast<QComboBox *>(kontroll);
    if (!boks)
        return;
    // findData gives -1 when no item has the key, which leaves the box with nothing selected.
    boks->setCurrentIndex(boks->findData(id));
}

bool VelgRad(QAbstractItemView *grid, int id)
{
    if (QItemSelectionModel *utvalg = grid->selectionModel())
        utvalg->clearSelection();
    const QAbstractItemModel *modell = grid->model();
    if (id <= 0 || !modell)
        return false;
    for (int rad = 0; rad < modell->rowCount(); ++rad) {
        const QModelIndex celle = modell->index(rad, 0);
        bool ok = false;
        if (modell->data(celle, Qt::EditRole).toInt(&ok) != id || !ok)
            continue;
        grid->setFocus();
        grid->setCurrentIndex(celle);
        // Rows widens the selection from the first cell to the whole row.
        grid->selectionModel()->select(celle, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return true;
    }
    return false;
}
