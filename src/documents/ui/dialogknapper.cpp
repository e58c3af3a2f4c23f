/*
 * Gives a dialog OK and Avbryt buttons with those captions, wired to its accept and reject slots,
 * with the button box parented to the dialog.
 */
#include "dialogknapper.h"

#include <QDialog>
#include <QPushButton>

Dialogknapper::Dialogknapper(QDialog &dialog) : QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog)
{
    button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Avbryt"));
    connect(this, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(this, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
}
