#include "tskjoppsettbedrift.h"

#include "bedriftsinformasjonside.h"
#include "diverseside.h"

#include "setup/bedriftsoppsett.h"

#include "access/tbrukerinfo.h"
#include "foundation/datasett.h"
#include "foundation/tdmdata.h"

#include <QTabWidget>
#include <QVBoxLayout>

Datasettbeskrivelse TskjOppsettBedrift::datasettbeskrivelse()
{
    return Bedriftsoppsett::datasettbeskrivelse();
}

TskjOppsettBedrift::TskjOppsettBedrift(SkjermKontekst &kontekst, QWidget *parent)
    : TskjSkjemaBase(kontekst, navn(), parent)
{
    lagDatasett(datasettbeskrivelse());
    m_sider = new QTabWidget(this);
    m_sider->setObjectName(QStringLiteral("pgBedrift"));
    m_informasjon = new Bedriftsinformasjonside(*sql(), binding(), [this]() -> const Postregister & { return postregister(); },
                                                m_sider);
    m_diverse = new Diverseside(kontekst, *sql(), binding(), m_sider);
    m_sider->addTab(m_informasjon, QStringLiteral("Bedriftsinformasjon "));
    m_sider->addTab(m_diverse, QStringLiteral("Diverse "));
    innhold()->addWidget(m_sider, 1);
    registrerSider(m_sider);
    settTittel(QStringLiteral("Bedriftinformasjon"));
}

const Postregister &TskjOppsettBedrift::postregister()
{
    if (!kontekst().data().postregister().steder().isEmpty())
        return kontekst().data().postregister();
    if (!m_postregisterLest) {
        m_postregisterLest = true;
        m_egetPostregister.last(kontekst().db());
    }
    return m_egetPostregister;
}

void TskjOppsettBedrift::lesData(Oppdatering hva)
{
    Q_UNUSED(hva);
    // The one row, whatever filter the screen was opened with.
    if (!sql()->redigeres())
        sql()->hentEneste();
    m_diverse->lesStilsett();
}

void TskjOppsettBedrift::visData()
{
    settTittel(QStringLiteral("Bedriftinformasjon for ") + kontekst().bruker().BedriftNavn);
    m_informasjon->vis();
    m_diverse->vis();
}
