/*
 * Makes and updates the write-protection toggle. lag creates the checkable button once, and vis
 * sets its check state, tooltip and colour each time the protection state changes.
 */
#include "beskyttelsesknapp.h"

#include <QToolButton>

namespace Beskyttelsesknapp {

QToolButton *lag(QWidget *forelder)
{
    auto *knapp = new QToolButton(forelder);
    knapp->setObjectName(QStringLiteral("btnSkrivebeskyttelse"));
    knapp->setText(QStringLiteral("Skrivebeskyttelse"));
    knapp->setStatusTip(QStringLiteral("Skrivebeskyttelse av dokumentet"));
    knapp->setCheckable(true);
    knapp->setAutoRaise(false);
    return knapp;
}

void vis(QToolButton &knapp, bool beskyttet)
{
    knapp.setChecked(beskyttet);
    knapp.setToolTip(beskyttet ? QStringLiteral("Slå av skrivebeskyttelse av dokumentet")
                               : QStringLiteral("Slå på skrivebeskyttelse av dokumentet"));
    // An empty style sheet drops the orange and restores the style's own look.
    knapp.setStyleSheet(beskyttet ? QStringLiteral("QToolButton { background-color: rgb(241, 114, 14); }") : QString());
}

}
