/*
 * Builds a three-tab page setup dialog from a Sideoppsett and reads the edited values back out of
 * its widgets. The constructor fills the paper list, the orientation buttons and four margin
 * fields from the given setup and keeps a copy in m_oppsett. oppsett() starts from that copy and
 * overwrites only what the widgets hold, so fields the dialog has no control for pass through
 * unchanged. Margins are shown in millimetres and stored as twips through Twips.
 */
#include "sideoppsettdialog.h"

#include "dialogknapper.h"

#include "documents/papirformat.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One margin field of 0 to 100 mm with one decimal, starting at the twips value converted to
// millimetres; a larger value is clamped by the spin box's range.
QDoubleSpinBox *mmFelt(QWidget *eier, int twips)
{
    auto *felt = new QDoubleSpinBox(eier);
    felt->setRange(0, 100);
    felt->setDecimals(1);
    felt->setSuffix(QStringLiteral(" mm"));
    felt->setValue(Twips::tilMm(twips));
    return felt;
}

}

Sideoppsettdialog::Sideoppsettdialog(const Sideoppsett &oppsett, Fane fane, QWidget *parent)
    : QDialog(parent), m_oppsett(oppsett)
{
    setWindowTitle(QStringLiteral("Sideoppsett"));
    setObjectName(QStringLiteral("dlgSideoppsett"));
    auto *layout = new QVBoxLayout(this);
    auto *faner = new QTabWidget(this);
    layout->addWidget(faner);

    auto *storrelse = new QWidget(faner);
    auto *sf = new QFormLayout(storrelse);
    m_papir = new QComboBox(storrelse);
    m_papir->setObjectName(QStringLiteral("cbPapir"));
    for (const Papirformat &p : Papirformat::alle())
        m_papir->addItem(QStringLiteral("%1 (%2 x %3 mm)")
                             .arg(p.navn)
                             .arg(qRound(Twips::tilMm(p.bredde)))
                             .arg(qRound(Twips::tilMm(p.hoyde))));
    // A size that matches no listed format gets an extra last entry, "Egendefinert", so the combo
    // box can still show it.
    const std::optional<Papirformat> valgt = Papirformat::med(oppsett.papirBredde, oppsett.papirHoyde);
    if (!valgt)
        m_papir->addItem(QStringLiteral("Egendefinert (%1 x %2 mm)")
                             .arg(qRound(Twips::tilMm(oppsett.papirBredde)))
                             .arg(qRound(Twips::tilMm(oppsett.papirHoyde))));
    // Selects the listed format by name; the loop runs only when a match was found.
    for (int i = 0; valgt && i < Papirformat::alle().size(); ++i)
        if (Papirformat::alle().at(i).navn == valgt->navn)
            m_papir->setCurrentIndex(i);
    if (!valgt)
        m_papir->setCurrentIndex(m_papir->count() - 1);
    sf->addRow(QStringLiteral("Papir:"), m_papir);
    faner->addTab(storrelse, QStringLiteral("Størrelse"));

    auto *retning = new QWidget(faner);
    auto *rf = new QVBoxLayout(retning);
    m_staende = new QRadioButton(QStringLiteral("Stående"), retning);
    m_liggende = new QRadioButton(QStringLiteral("Liggende"), retning);
    m_liggende->setObjectName(QStringLiteral("rbLiggende"));
    (oppsett.liggende ? m_liggende : m_staende)->setChecked(true);
    rf->addWidget(m_staende);
    rf->addWidget(m_liggende);
    rf->addStretch(1);
    faner->addTab(retning, QStringLiteral("Retning"));

    auto *marger = new QWidget(faner);
    auto *mf = new QFormLayout(marger);
    m_venstre = mmFelt(marger, oppsett.margVenstre);
    m_hoyre = mmFelt(marger, oppsett.margHoyre);
    m_topp = mmFelt(marger, oppsett.margTopp);
    m_bunn = mmFelt(marger, oppsett.margBunn);
    mf->addRow(QStringLiteral("Venstre:"), m_venstre);
    mf->addRow(QStringLiteral("Høyre:"), m_hoyre);
    mf->addRow(QStringLiteral("Topp:"), m_topp);
    mf->addRow(QStringLiteral("Bunn:"), m_bunn);
    faner->addTab(marger, QStringLiteral("Marger"));

    // The Fane values are in the same order as the tabs are added, so the enum's number is the tab
    // index.
    faner->setCurrentIndex(int(fane));
    layout->addWidget(new Dialogknapper(*this));
}

Sideoppsett Sideoppsettdialog::oppsett() const
{
    Sideoppsett s = m_oppsett;
    const QList<Papirformat> papir = Papirformat::alle();
    // Only a listed format changes the size. The custom entry sits past the list: with five
    // formats it has index 5, 5 < 5 fails, and the size kept in m_oppsett stays.
    if (m_papir->currentIndex() < papir.size()) {
        s.papirBredde = papir.at(m_papir->currentIndex()).bredde;
        s.papirHoyde = papir.at(m_papir->currentIndex()).hoyde;
    }
    // Landscape is stored only as a flag; the paper width and height are not swapped here.
    s.liggende = m_liggende->isChecked();
    s.margVenstre = Twips::fraMm(m_venstre->value());
    s.margHoyre = Twips::fraMm(m_hoyre->value());
    s.margTopp = Twips::fraMm(m_topp->value());
    s.margBunn = Twips::fraMm(m_bunn->value());
    return s;
}
