/*
 * Shows messages over whichever window the user is working in: the active modal window if there is
 * one, otherwise the main window.
 */
#include "vindumeldinger.h"

#include "tskjmelding.h"

#include "foundation/tprog.h"

#include <QApplication>
#include <QMessageBox>

VinduMeldinger::VinduMeldinger(QWidget *hovedvindu, Tikkefabrikk tikkefabrikk)
    : m_hovedvindu(hovedvindu)
    , m_tikkefabrikk(std::move(tikkefabrikk))
{
}

QWidget *VinduMeldinger::eier() const
{
    // A modal dialog that is open at the time owns the message, so the message stacks above it and
    // not behind it.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return m_hovedvindu.data();
}

int VinduMeldinger::visMelding(const Melding &melding)
{
    // The wait cursor covers building the window and is restored before exec, so the cursor is
    // normal while the user answers.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Tikkekilde *tikker = m_tikkefabrikk ? m_tikkefabrikk() : nullptr;
    // On the heap: the owner may be closed and deleted while the window waits.
    QPointer<TskjMelding> vindu = new TskjMelding(melding, tikker, eier());
    vindu->setWindowModality(Qt::ApplicationModal);
    const int tryggSvar = vindu->knappesett().tryggSvar;
    QApplication::restoreOverrideCursor();
    const int svar = vindu->exec();
    // A null pointer means the window was deleted together with its owner during exec. The safe
    // answer was read beforehand for this case.
    if (!vindu)
        return tryggSvar;
    delete vindu.data();
    return svar;
}

void VinduMeldinger::visFeil(const QString &tekst)
{
    QMessageBox::warning(eier(), prog().Tittel, tekst);
}
