/*
 * Edits how far the header and footer stand from the sheet edge, in millimetres, and offers to
 * remove either. The getters convert the distances back to twips through Twips and read the
 * checkboxes.
 */
#include "topptekstdialog.h"

#include "dialogknapper.h"

#include "documents/papirformat.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>

Topptekstdialog::Topptekstdialog(const Sideoppsett &oppsett, bool harTopptekst, bool harBunntekst, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Oppsett topp- og bunntekst"));
    setObjectName(QStringLiteral("dlgTopptekst"));
    auto *layout = new QFormLayout(this);
    // The same 0 to 100 mm, one-decimal field as in the page setup dialog; larger values are
    // clamped.
    const auto mm = [this](int twips) {
        auto *felt = new QDoubleSpinBox(this);
        felt->setRange(0, 100);
        felt->setDecimals(1);
        felt->setSuffix(QStringLiteral(" mm"));
        felt->setValue(Twips::tilMm(twips));
        return felt;
    };
    m_topp = mm(oppsett.topptekstAvstand);
    m_bunn = mm(oppsett.bunntekstAvstand);
    m_fjernTopp = new QCheckBox(QStringLiteral("Fjern topptekst"), this);
    // A removal box is disabled when there is nothing to remove, so it stays unchecked and its
    // getter returns false.
    m_fjernTopp->setEnabled(harTopptekst);
    m_fjernBunn = new QCheckBox(QStringLiteral("Fjern bunntekst"), this);
    m_fjernBunn->setEnabled(harBunntekst);
    layout->addRow(QStringLiteral("Topptekst fra kanten:"), m_topp);
    layout->addRow(QString(), m_fjernTopp);
    layout->addRow(QStringLiteral("Bunntekst fra kanten:"), m_bunn);
    layout->addRow(QString(), m_fjernBunn);
    layout->addRow(new Dialogknapper(*this));
}

int Topptekstdialog::topptekstAvstand() const { return Twips::fraMm(m_topp->value()); }
int Topptekstdialog::bunntekstAvstand() const { return Twips::fraMm(m_bunn->value()); }
bool Topptekstdialog::fjernTopptekst() const { return m_fjernTopp->isChecked(); }
bool Topptekstdialog::fjernBunntekst() const { return m_fjernBunn->isChecked(); }
