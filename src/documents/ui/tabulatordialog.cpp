/*
 * Edits tab stops as text: the list is shown through Tabulatorer::tekst and parsed back with
 * Tabulatorer::les when OK is pressed.
 */
#include "tabulatordialog.h"

#include "dialogknapper.h"

#include "documents/avsnittsformat.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

Tabulatordialog::Tabulatordialog(const QList<QTextOption::Tab> &tabulatorer, QWidget *parent)
    : QDialog(parent), m_tabulatorer(tabulatorer)
{
    setWindowTitle(QStringLiteral("Oppsett tabulator"));
    setObjectName(QStringLiteral("dlgTabulator"));
    auto *layout = new QFormLayout(this);
    m_tekst = new QLineEdit(Tabulatorer::tekst(tabulatorer), this);
    layout->addRow(QStringLiteral("Tabulatorer (cm):"), m_tekst);
    layout->addRow(new QLabel(
        QStringLiteral("Skill med semikolon. Etter tallet: h for høyre, s for sentrert, ellers venstre."), this));
    layout->addRow(new Dialogknapper(*this));
}

void Tabulatordialog::accept()
{
    // Text that does not parse keeps the dialog open with a warning and leaves m_tabulatorer as
    // passed in, so tabulatorer() still returns the original list.
    const std::optional<QList<QTextOption::Tab>> lest = Tabulatorer::les(m_tekst->text());
    if (!lest) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("Tabulatorene må være tall i centimeter, skilt med semikolon."));
        return;
    }
    m_tabulatorer = *lest;
    QDialog::accept();
}
