/*
 * Builds the shift page from two register grids, plans above and the selected plan's days below,
 * and keeps the lower grid following the upper. Choosing a plan row, or saving the plan model,
 * reads the days for the selected plan's Id; with no row selected the days are read for Id 0.
 * les() fills the day grid's department choices, then reads the plans, then the days. Rights go to
 * both grids alike.
 */
#include "bedriftsturnusside.h"

#include "registerrutenett.h"

#include "setup/registermodell.h"
#include "setup/registre.h"

#include "shell/skjermkontekst.h"

#include "foundation/postverdi.h"
#include "foundation/sporring.h"
#include "foundation/tdmdata.h"

#include <QGroupBox>
#include <QVBoxLayout>

BedriftsturnusSide::BedriftsturnusSide(SkjermKontekst &kontekst, QWidget *parent) : Bedriftsside(parent), m_kontekst(kontekst)
{
    m_turnuser = new Registerrutenett(kontekst, Registre::turnuser(), QStringLiteral("Turnus"), this);
    m_dager = new Registerrutenett(kontekst, Registre::turnusdager(), QStringLiteral("TurnusRad"), this);

    auto *layout = new QVBoxLayout(this);
    auto *planer = new QGroupBox(QStringLiteral("Turnuser"), this);
    (new QVBoxLayout(planer))->addWidget(m_turnuser);
    auto *dager = new QGroupBox(QStringLiteral("Turnusdager"), this);
    (new QVBoxLayout(dager))->addWidget(m_dager);
    // Stretch factors 2 and 3 split spare height between plans and days in a 2:3 ratio.
    layout->addWidget(planer, 2);
    layout->addWidget(dager, 3);

    // The signal's argument is passed straight on as the plan Id whose days are read.
    connect(m_turnuser, &Registerrutenett::radValgt, this, &BedriftsturnusSide::lesDager);
    // New weeks give the plan new days.
    connect(m_turnuser->modell(), &Registermodell::lagret, this, [this] {
        // After a save the selection is read again rather than taken from the signal; with no
        // selected row (-1) the days are read for 0.
        const int rad = m_turnuser->valgtRad();
        lesDager(rad >= 0 ? m_turnuser->modell()->id(rad) : 0);
    });
}

void BedriftsturnusSide::les()
{
    // The first choice is an empty entry (null value, empty text), so a day can be left without a
    // department.
    QList<Kolonnevalg> avdelinger {{QVariant(), QString()}};
    if (Sporring *s = m_kontekst.data().oppslag(QStringLiteral("sqlLkAvdeling"))) {
        // The list's own entries ("Alle avdelinger") have no department of their own.
        for (int r = 0; r < s->antall(); ++r) {
            const int id = PostVerdi::heltall(s->verdi(r, QStringLiteral("Id")));
            // Only rows with a positive Id become choices; a row with Id 0 or -1 is skipped.
            if (id > 0)
                avdelinger.append({id, PostVerdi::tekst(s->verdi(r, QStringLiteral("Navn"))).trimmed()});
        }
    }
    // The choices are set before any rows are read, and the plans are read before the days so the
    // selected plan row is current when its Id is taken.
    m_dager->settValg(Registre::DagAvdeling, avdelinger);
    m_turnuser->les();
    const int rad = m_turnuser->valgtRad();
    lesDager(rad >= 0 ? m_turnuser->modell()->id(rad) : 0);
}

void BedriftsturnusSide::lesDager(int turnusId)
{
    m_dager->les(turnusId);
}

void BedriftsturnusSide::settRettigheter(const Radrettigheter &rettigheter)
{
    m_turnuser->settRettigheter(rettigheter);
    m_dager->settRettigheter(rettigheter);
}
