/*
 * Shows the link's text and address in two line edits; lenke() reads both back exactly as typed,
 * with no trimming or checking.
 */
#include "lenkedialog.h"

#include "dialogknapper.h"

#include <QFormLayout>
#include <QLineEdit>

Lenkedialog::Lenkedialog(const Lenke::Innhold &lenke, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Rediger lenke"));
    setObjectName(QStringLiteral("dlgLenke"));
    auto *layout = new QFormLayout(this);
    m_tekst = new QLineEdit(lenke.tekst, this);
    m_adresse = new QLineEdit(lenke.adresse, this);
    m_adresse->setPlaceholderText(QStringLiteral("https://… eller en fil"));
    layout->addRow(QStringLiteral("Tekst:"), m_tekst);
    layout->addRow(QStringLiteral("Adresse:"), m_adresse);
    layout->addRow(new Dialogknapper(*this));
    setMinimumWidth(420);
}

Lenke::Innhold Lenkedialog::lenke() const
{
    return {m_tekst->text(), m_adresse->text()};
}
