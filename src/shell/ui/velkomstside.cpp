/*
 * Builds the welcome page as a plain widget tree. It holds a large bold greeting with the user's
 * full name, a line on where to begin and a greyed note. The greeting and the note carry object
 * names so they can be found by name.
 */
#include "velkomstside.h"

#include <QLabel>
#include <QVBoxLayout>

QWidget *lagVelkomstside(const QString &fulltNavn, QWidget *parent)
{
    auto *side = new QWidget(parent);
    side->setObjectName(QStringLiteral("velkomstside"));
    auto *layout = new QVBoxLayout(side);
    layout->setContentsMargins(32, 28, 32, 28);
    layout->setSpacing(12);

    auto *hilsen = new QLabel(QStringLiteral("Velkommen, ") + fulltNavn, side);
    hilsen->setObjectName(QStringLiteral("lblVelkommen"));
    QFont f = hilsen->font();
    // The size is scaled from the label's inherited point size, so a 10 pt base gives 18 pt.
    f.setPointSizeF(f.pointSizeF() * 1.8);
    f.setBold(true);
    hilsen->setFont(f);
    layout->addWidget(hilsen);

    auto *veiledning = new QLabel(QStringLiteral("Velg en modul i menyen til venstre for å begynne."), side);
    veiledning->setWordWrap(true);
    layout->addWidget(veiledning);

    auto *merknad = new QLabel(QStringLiteral("Forsiden med oversikt over deltakere, oppgaver og hendelser er ikke "
                                              "med i denne versjonen ennå."),
                               side);
    merknad->setObjectName(QStringLiteral("lblIkkeForside"));
    merknad->setWordWrap(true);
    // A disabled label is drawn in the style's dimmed colour, and a label has no input to lose.
    merknad->setEnabled(false);
    layout->addWidget(merknad);
    // The stretch keeps the labels at the top instead of spreading them over the height.
    layout->addStretch(1);
    return side;
}
