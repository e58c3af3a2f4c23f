/*
 * Builds the days-off page: a year combo and a holiday button above a register grid of days off.
 * The grid's condition values come from the chosen year, so changing the year, calling les() or
 * adding holidays reads the grid again for that year. The button follows the add right from
 * settRettigheter.
 */
#include "fridagside.h"

#include "registerrutenett.h"

#include "setup/fellesfridager.h"
#include "setup/registermodell.h"
#include "setup/registre.h"

#include "shell/skjermkontekst.h"

#include "foundation/meldingstjeneste.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FridagSide::FridagSide(SkjermKontekst &kontekst, QWidget *parent) : Bedriftsside(parent), m_kontekst(kontekst)
{
    auto *layout = new QVBoxLayout(this);
    auto *topp = new QHBoxLayout;
    m_ar = new QComboBox(this);
    m_ar->setObjectName(QStringLiteral("cmbAr"));
    const QDate idag = QDate::currentDate();
    // Years come from Fellesfridager::ar for today, each stored as the item's data.
    for (int ar : Fellesfridager::ar(idag))
        m_ar->addItem(QString::number(ar), ar);
    // If this year is not offered, findData gives -1 and no year is selected.
    m_ar->setCurrentIndex(m_ar->findData(idag.year()));
    auto *etikett = new QLabel(QStringLiteral("År"), this);
    etikett->setBuddy(m_ar);
    topp->addWidget(etikett);
    topp->addWidget(m_ar);
    m_helligdager = new QPushButton(QStringLiteral("Legg inn offentlige helligdager"), this);
    m_helligdager->setObjectName(QStringLiteral("btnHelligdager"));
    topp->addWidget(m_helligdager);
    topp->addStretch(1);
    layout->addLayout(topp);

    m_fridager = new Registerrutenett(kontekst, Registre::fridager(), QStringLiteral("Fridag"), this);
    layout->addWidget(m_fridager, 1);

    // Connected after the initial selection, so building the page does not read the grid.
    connect(m_ar, &QComboBox::currentIndexChanged, this, &FridagSide::les);
    connect(m_helligdager, &QPushButton::clicked, this, &FridagSide::leggInnHelligdager);
}

int FridagSide::valgtAr() const
{
    // With no current item the invalid data converts to 0.
    return m_ar->currentData().toInt();
}

void FridagSide::les()
{
    m_fridager->modell()->settBetingelsesverdier(Fellesfridager::arsverdier(valgtAr()));
    m_fridager->les();
}

void FridagSide::settRettigheter(const Radrettigheter &rettigheter)
{
    m_fridager->settRettigheter(rettigheter);
    m_helligdager->setEnabled(rettigheter.leggTil);
}

void FridagSide::leggInnHelligdager()
{
    // The guard also covers direct calls when the add right is missing.
    if (!m_helligdager->isEnabled())
        return;
    QString feil;
    // A negative result means failure; the grid is read again either way, so partly added days
    // show.
    if (Fellesfridager::leggInnHelligdager(m_kontekst.db(), valgtAr(), &feil) < 0)
        meldingstjeneste().visFeil(QStringLiteral("Får ikke lagt inn helligdagene.\n") + feil);
    les();
}
