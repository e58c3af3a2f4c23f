#pragma once

#include "bedriftsside.h"

class Registerrutenett;
class SkjermKontekst;

// The company screen's page "Turnus ": the company's shift plans above and
// the days of the plan chosen below. Changing a plan's weeks gives it new
// empty days (after a question when it has days); a day's times give its
// hours.
class BedriftsturnusSide : public Bedriftsside
{
    Q_OBJECT

public:
    explicit BedriftsturnusSide(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    Registerrutenett *turnuser() const { return m_turnuser; }
    Registerrutenett *dager() const { return m_dager; }

    void les() override;
    void settRettigheter(const Radrettigheter &rettigheter) override;

private:
    void lesDager(int turnusId);

    SkjermKontekst &m_kontekst;
    Registerrutenett *m_turnuser;
    Registerrutenett *m_dager;
};
