#pragma once

#include "shell/ui/tskjskjemabase.h"

#include <QList>

class Bedriftsside;
class FridagSide;
class QTabWidget;
class StillingTimerLonnSide;
class BedriftsturnusSide;

// The company screen ("OBE", "Bedriften"): a page control whose pages are
// widgets of their own (Bedriftsside), each read when first shown after a
// refresh and made read-only by the screen's rights.
class TskjOppsettBedrift : public TskjSkjemaBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjOppsettBedrift"); }

    explicit TskjOppsettBedrift(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    QTabWidget *sider() const { return m_sider; }
    StillingTimerLonnSide *stillingTimerLonn() const { return m_stillingTimerLonn; }
    BedriftsturnusSide *turnus() const { return m_turnus; }
    FridagSide *fridager() const { return m_fridager; }

protected:
    void visData() override;
    void lastSide(QTabWidget *sider, int side) override;
    void skrivebeskyttEkstra(bool kanRedigere) override;

private:
    void leggTilSide(Bedriftsside *side, const QString &tittel);

    QTabWidget *m_sider = nullptr;
    QList<Bedriftsside *> m_sideliste;
    StillingTimerLonnSide *m_stillingTimerLonn = nullptr;
    BedriftsturnusSide *m_turnus = nullptr;
    FridagSide *m_fridager = nullptr;
};
