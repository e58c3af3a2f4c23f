/*
 * Builds the company screen as a tab control. Two pages work over the screen's own dataset, the
 * company row, and three register pages read their own data. lesData fetches the single company
 * row unless it is being edited, and reloads the style sets. visData refreshes the heading and the
 * two dataset pages, and lastSide reads a register page when its tab is loaded. The screen's
 * rights are passed to each register page, and a postal register is lent to the information page
 * through a callback.
 */
#include "tskjoppsettbedrift.h"

#include "bedriftsinformasjonside.h"
#include "bedriftsside.h"
#include "bedriftsturnusside.h"
#include "diverseside.h"
#include "fridagside.h"
#include "stillingtimerlonnside.h"

#include "setup/bedriftsoppsett.h"

#include "access/tbrukerinfo.h"
#include "foundation/datasett.h"
#include "foundation/tdmdata.h"

#include <QTabWidget>

Datasettbeskrivelse TskjOppsettBedrift::datasettbeskrivelse()
{
    return Bedriftsoppsett::datasettbeskrivelse();
}

TskjOppsettBedrift::TskjOppsettBedrift(SkjermKontekst &kontekst, QWidget *parent) : TskjSkjemaBase(kontekst, navn(), parent)
{
    lagDatasett(datasettbeskrivelse());
    m_sider = new QTabWidget(this);
    m_sider->setObjectName(QStringLiteral("pgcBedrift"));
    innhold()->addWidget(m_sider, 1);

    // The page gets a function rather than the register itself, so the register is fetched only
    // when the page asks for it.
    m_informasjon = new Bedriftsinformasjonside(*sql(), binding(), [this]() -> const Postregister & { return postregister(); },
                                                m_sider);
    m_diverse = new Diverseside(kontekst, *sql(), binding(), m_sider);
    m_sider->addTab(m_informasjon, QStringLiteral("Bedriftsinformasjon "));
    m_sider->addTab(m_diverse, QStringLiteral("Diverse "));

    m_stillingTimerLonn = new StillingTimerLonnSide(kontekst, m_sider);
    m_turnus = new BedriftsturnusSide(kontekst, m_sider);
    m_fridager = new FridagSide(kontekst, m_sider);
    // Register pages are added through leggTilSide so they are kept in m_sideliste for rights; the
    // first two pages are not.
    leggTilSide(m_stillingTimerLonn, QStringLiteral("Stilling, timer og lønn "));
    leggTilSide(m_turnus, QStringLiteral("Turnus "));
    leggTilSide(m_fridager, QStringLiteral("Felles fri- og helligdager"));
    // This is called once all five tabs have been added.
    registrerSider(m_sider);
    settTittel(QStringLiteral("Bedriftinformasjon"));
}

void TskjOppsettBedrift::leggTilSide(Bedriftsside *side, const QString &tittel)
{
    m_sideliste << side;
    m_sider->addTab(side, tittel);
}

const Postregister &TskjOppsettBedrift::postregister()
{
    // The context's register is used whenever it has places. Only otherwise is an own copy read
    // from the database.
    if (!kontekst().data().postregister().steder().isEmpty())
        return kontekst().data().postregister();
    // The flag is set before the read, so the read is tried once even if it gives no places.
    if (!m_postregisterLest) {
        m_postregisterLest = true;
        m_egetPostregister.last(kontekst().db());
    }
    return m_egetPostregister;
}

void TskjOppsettBedrift::lesData(Oppdatering hva)
{
    Q_UNUSED(hva);
    // The one company row, whatever filter the screen was opened with.
    if (!sql()->redigeres())
        sql()->hentEneste();
    // The style sets are reloaded on every refresh, even while the company row is being edited.
    m_diverse->lesStilsett();
}

void TskjOppsettBedrift::visData()
{
    // The heading uses the company name from the logged-in user's info, not from the dataset.
    settTittel(QStringLiteral("Bedriftinformasjon for ") + kontekst().bruker().BedriftNavn);
    m_informasjon->vis();
    m_diverse->vis();
}

void TskjOppsettBedrift::lastSide(QTabWidget *sider, int side)
{
    // Only this screen's own tab control is handled; any other is ignored.
    if (sider != m_sider)
        return;
    // The first two pages are not Bedriftsside, so the cast fails and they are skipped.
    if (auto *b = qobject_cast<Bedriftsside *>(m_sider->widget(side)))
        b->les();
}

void TskjOppsettBedrift::skrivebeskyttEkstra(bool kanRedigere)
{
    // Each register page gets the full rights, not just the write flag.
    Q_UNUSED(kanRedigere);
    for (Bedriftsside *side : std::as_const(m_sideliste))
        side->settRettigheter(rettigheter());
}
