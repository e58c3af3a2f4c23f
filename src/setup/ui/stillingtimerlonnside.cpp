/*
 * Builds the company screen's page of three register grids (positions, weekly-hours groups and
 * salary steps) from the same screen context, and passes every read and every rights change on to
 * all three. The positions grid sits above the other two, which share a row, and the page adds no
 * logic of its own beyond this fan-out.
 */
#include "stillingtimerlonnside.h"

#include "registerrutenett.h"

#include "setup/registre.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Wraps a single widget in a titled group box; the box takes the given parent, and the layout
// makes the widget a child of the box.
QGroupBox *gruppe(const QString &tittel, QWidget *innhold, QWidget *parent)
{
    auto *boks = new QGroupBox(tittel, parent);
    auto *layout = new QVBoxLayout(boks);
    layout->addWidget(innhold);
    return boks;
}

}

StillingTimerLonnSide::StillingTimerLonnSide(SkjermKontekst &kontekst, QWidget *parent) : Bedriftsside(parent)
{
    m_stillinger = new Registerrutenett(kontekst, Registre::stillinger(), QStringLiteral("Stilling"), this);
    m_timegrupper = new Registerrutenett(kontekst, Registre::timegrupper(), QStringLiteral("Timegruppe"), this);
    m_lonnstrinn = new Registerrutenett(kontekst, Registre::lonnstrinn(), QStringLiteral("Lonnsgruppe"), this);

    auto *layout = new QVBoxLayout(this);
    // The stretch factors 3 and 2 give the positions grid three fifths of the height and the
    // bottom row two fifths.
    layout->addWidget(gruppe(QStringLiteral("Stillingsoversikt"), m_stillinger, this), 3);
    auto *nederst = new QHBoxLayout;
    nederst->addWidget(gruppe(QStringLiteral("Timeoversikt"), m_timegrupper, this));
    nederst->addWidget(gruppe(QStringLiteral("Lønnsoversikt"), m_lonnstrinn, this));
    layout->addLayout(nederst, 2);
}

void StillingTimerLonnSide::les()
{
    // Each grid reads its own register; the order of the three reads has no effect on the others.
    for (Registerrutenett *r : {m_stillinger, m_timegrupper, m_lonnstrinn})
        r->les();
}

void StillingTimerLonnSide::settRettigheter(const Radrettigheter &rettigheter)
{
    for (Registerrutenett *r : {m_stillinger, m_timegrupper, m_lonnstrinn})
        r->settRettigheter(rettigheter);
}
