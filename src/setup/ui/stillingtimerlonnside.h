#pragma once

#include "bedriftsside.h"

class Registerrutenett;
class SkjermKontekst;

// The company screen's page "Stilling, timer og lønn ": the positions
// ("Stillingsoversikt"), weekly-hours groups ("Timeoversikt") and salary
// steps ("Lønnsoversikt"), each a register grid.
class StillingTimerLonnSide : public Bedriftsside
{
    Q_OBJECT

public:
    explicit StillingTimerLonnSide(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    Registerrutenett *stillinger() const { return m_stillinger; }
    Registerrutenett *timegrupper() const { return m_timegrupper; }
    Registerrutenett *lonnstrinn() const { return m_lonnstrinn; }

    void les() override;
    void settRettigheter(const Radrettigheter &rettigheter) override;

private:
    Registerrutenett *m_stillinger;
    Registerrutenett *m_timegrupper;
    Registerrutenett *m_lonnstrinn;
};
