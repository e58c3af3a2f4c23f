/*
 * Shows the templates by name in a dialog and returns the Id of the row that is current when the
 * dialog is accepted. Each row carries its Id under Qt::UserRole. The static velg builds the
 * dialog on the stack, runs it modally and turns a cancel into 0. An empty list shows a notice and
 * has no current row, so accepting it also gives 0.
 */
#include "malvelger.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

Malvelger::Malvelger(const QList<Loggskjema::Mal> &maler, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Velg mal"));
    auto *layout = new QVBoxLayout(this);
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("lstMaler"));
    for (const Loggskjema::Mal &m : maler) {
        auto *rad = new QListWidgetItem(m.navn, m_liste);
        // The Id rides on the row itself, so valgt needs no lookup back into the list the dialog
        // was built from.
        rad->setData(Qt::UserRole, m.id);
    }
    if (maler.isEmpty())
        layout->addWidget(new QLabel(QStringLiteral("Ingen maler funnet"), this));
    else
        m_liste->setCurrentRow(0);
    layout->addWidget(m_liste, 1);
    auto *knapper = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knapper->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Ok"));
    knapper->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Avbryt"));
    layout->addWidget(knapper);
    connect(knapper, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knapper, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-click accepts the dialog, with the clicked row already current.
    connect(m_liste, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(360, 300);
}

int Malvelger::valgt() const
{
    const QListWidgetItem *rad = m_liste->currentItem();
    return rad ? rad->data(Qt::UserRole).toInt() : 0;
}

int Malvelger::velg(const QList<Loggskjema::Mal> &maler, QWidget *parent)
{
    Malvelger dialog(maler, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.valgt() : 0;
}
