#pragma once

#include "shell/ui/tskjskjemabase.h"

#include "foundation/postregister.h"

#include <QList>

class Bedriftsinformasjonside;
class Bedriftsside;
class BedriftsturnusSide;
class Diverseside;
class FridagSide;
class QTabWidget;
class StillingTimerLonnSide;

// The company screen ("OBE", "Bedriften"): a page control whose pages are
// widgets of their own. "Bedriftsinformasjon " and "Diverse " edit the
// company's one row (the screen's dataset); the register pages
// (Bedriftsside) are read when first shown after a refresh. Without the
// write right every field is read-only, mail and fonts included, and the
// registers follow the screen's rights.
class TskjOppsettBedrift : public TskjSkjemaBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjOppsettBedrift"); }
    // The company row the first two pages edit.
    static Datasettbeskrivelse datasettbeskrivelse();

    explicit TskjOppsettBedrift(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    QTabWidget *sider() const { return m_sider; }
    Bedriftsinformasjonside *informasjon() const { return m_informasjon; }
    Diverseside *diverse() const { return m_diverse; }
    StillingTimerLonnSide *stillingTimerLonn() const { return m_stillingTimerLonn; }
    BedriftsturnusSide *turnus() const { return m_turnus; }
    FridagSide *fridager() const { return m_fridager; }

protected:
    void lesData(Oppdatering hva) override;
    void visData() override;
    void lastSide(QTabWidget *sider, int side) override;
    void skrivebeskyttEkstra(bool kanRedigere) override;

private:
    void leggTilSide(Bedriftsside *side, const QString &tittel);
    const Postregister &postregister();

    QTabWidget *m_sider = nullptr;
    Bedriftsinformasjonside *m_informasjon = nullptr;
    Diverseside *m_diverse = nullptr;
    QList<Bedriftsside *> m_sideliste;
    StillingTimerLonnSide *m_stillingTimerLonn = nullptr;
    BedriftsturnusSide *m_turnus = nullptr;
    FridagSide *m_fridager = nullptr;
    Postregister m_egetPostregister;
    bool m_postregisterLest = false;
};
