#include "tskjoppsettbedrift.h"

#include "bedriftsside.h"
#include "fridagside.h"
#include "stillingtimerlonnside.h"
#include "bedriftsturnusside.h"

#include "access/tbrukerinfo.h"

#include <QTabWidget>

TskjOppsettBedrift::TskjOppsettBedrift(SkjermKontekst &kontekst, QWidget *parent) : TskjSkjemaBase(kontekst, navn(), parent)
{
    m_sider = new QTabWidget(this);
    m_sider->setObjectName(QStringLiteral("pgcBedrift"));
    innhold()->addWidget(m_sider, 1);

    m_stillingTimerLonn = new StillingTimerLonnSide(kontekst, m_sider);
    m_turnus = new BedriftsturnusSide(kontekst, m_sider);
    m_fridager = new FridagSide(kontekst, m_sider);
    leggTilSide(m_stillingTimerLonn, QStringLiteral("Stilling, timer og lønn "));
    leggTilSide(m_turnus, QStringLiteral("Turnus "));
    leggTilSide(m_fridager, QStringLiteral("Felles fri- og helligdager"));
    registrerSider(m_sider);
}

void TskjOppsettBedrift::leggTilSide(Bedriftsside *side, const QString &tittel)
{
    m_sideliste << side;
    m_sider->addTab(side, tittel);
}

void TskjOppsettBedrift::visData()
{
    settTittel(QStringLiteral("Bedriftinformasjon for ") + kontekst().bruker().BedriftNavn);
}

void TskjOppsettBedrift::lastSide(QTabWidget *sider, int side)
{
    if (sider != m_sider)
        return;
    if (auto *b = qobject_cast<Bedriftsside *>(m_sider->widget(side)))
        b->les();
}

void TskjOppsettBedrift::skrivebeskyttEkstra(bool kanRedigere)
{
    Q_UNUSED(kanRedigere);
    for (Bedriftsside *side : std::as_const(m_sideliste))
        side->settRettigheter(rettigheter());
}
