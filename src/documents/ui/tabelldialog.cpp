/*
 * Asks for the size of a new table: 1 to 200 rows and 1 to 30 columns, 2 by 3 at first, read back
 * from the spin boxes by rader() and kolonner().
 */
#include "tabelldialog.h"

#include "dialogknapper.h"

#include <QFormLayout>
#include <QSpinBox>

Tabelldialog::Tabelldialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Sett inn tabell"));
    setObjectName(QStringLiteral("dlgTabell"));
    auto *layout = new QFormLayout(this);
    m_rader = new QSpinBox(this);
    m_rader->setRange(1, 200);
    m_rader->setValue(2);
    m_kolonner = new QSpinBox(this);
    m_kolonner->setRange(1, 30);
    m_kolonner->setValue(3);
    layout->addRow(QStringLiteral("Rader:"), m_rader);
    layout->addRow(QStringLiteral("Kolonner:"), m_kolonner);
    layout->addRow(new Dialogknapper(*this));
}

int Tabelldialog::rader() const { return m_rader->value(); }
int Tabelldialog::kolonner() const { return m_kolonner->value(); }
