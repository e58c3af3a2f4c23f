/*
 * Drives search and replace on a Dokumentredigering: matching is done by Sok, and the dialog moves
 * the editor's cursor to each hit. The replace field and its buttons are made only when erstatt is
 * true; erstattTreff and erstattAlle read m_med, which exists only then. A status label reports a
 * miss or the number of replacements.
 */
#include "sokdialog.h"

#include "dokumentredigering.h"

#include "documents/sok.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Sokdialog::Sokdialog(Dokumentredigering &redigering, bool erstatt, QWidget *parent)
    : QDialog(parent), m_redigering(redigering)
{
    setWindowTitle(erstatt ? QStringLiteral("Erstatt") : QStringLiteral("Søk"));
    setObjectName(QStringLiteral("dlgSok"));
    auto *layout = new QFormLayout(this);
    // The search field starts with the editor's current selection.
    m_sok = new QLineEdit(m_redigering.textCursor().selectedText(), this);
    layout->addRow(QStringLiteral("Søk etter:"), m_sok);
    if (erstatt) {
        m_med = new QLineEdit(this);
        layout->addRow(QStringLiteral("Erstatt med:"), m_med);
    }
    m_skillStore = new QCheckBox(QStringLiteral("Skill mellom store og små bokstaver"), this);
    layout->addRow(QString(), m_skillStore);
    m_status = new QLabel(this);
    layout->addRow(m_status);
    auto *knapper = new QDialogButtonBox(this);
    QPushButton *neste = knapper->addButton(QStringLiteral("Finn neste"), QDialogButtonBox::ActionRole);
    // Enter presses "Finn neste".
    neste->setDefault(true);
    connect(neste, &QPushButton::clicked, this, [this] { finnNeste(); });
    if (erstatt) {
        connect(knapper->addButton(QStringLiteral("Erstatt"), QDialogButtonBox::ActionRole), &QPushButton::clicked, this,
                [this] { erstattTreff(); });
        connect(knapper->addButton(QStringLiteral("Erstatt alle"), QDialogButtonBox::ActionRole), &QPushButton::clicked,
                this, [this] { erstattAlle(); });
    }
    connect(knapper->addButton(QStringLiteral("Lukk"), QDialogButtonBox::RejectRole), &QPushButton::clicked, this,
            &QDialog::reject);
    layout->addRow(knapper);
}

bool Sokdialog::finnNeste()
{
    const QTextCursor treff =
        Sok::finn(*m_redigering.document(), m_redigering.textCursor(), m_sok->text(), m_skillStore->isChecked());
    if (treff.isNull()) {
        m_status->setText(QStringLiteral("Fant ikke «%1».").arg(m_sok->text()));
        return false;
    }
    m_status->clear();
    m_redigering.setTextCursor(treff);
    return true;
}

bool Sokdialog::erstattTreff()
{
    QTextCursor c = m_redigering.textCursor();
    const Qt::CaseSensitivity skill = m_skillStore->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Only a selection equal to the search text, under the chosen case rule, is replaced, so the
    // first "Erstatt" after opening just finds. Searching "Per" with "per" selected replaces it
    // when case is ignored, and only finds onward when it is not.
    if (c.hasSelection() && c.selectedText().compare(m_sok->text(), skill) == 0) {
        c.insertText(m_med->text());
        // Puts the editor's cursor after the inserted text, so the next search starts past it.
        m_redigering.setTextCursor(c);
    }
    return finnNeste();
}

int Sokdialog::erstattAlle()
{
    const int antall = Sok::erstattAlle(*m_redigering.document(), m_sok->text(), m_med->text(), m_skillStore->isChecked());
    m_status->setText(QStringLiteral("%1 erstatninger.").arg(antall));
    return antall;
}
