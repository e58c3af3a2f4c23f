#pragma once

#include "shell/ui/tskjvelgerbase.h"

class Brukerraddelegat;

// The users list ("VBR", "Brukere"): login names, an incomplete user on
// salmon; the search finds names containing the text, leaving out hidden
// users. A row opens the user form ("SBR:Id=").
class TskjBrukerVelger : public TskjVelgerBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjBrukerVelger"); }

    explicit TskjBrukerVelger(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    const Brukerraddelegat &raddelegat() const { return *m_delegat; }

protected:
    void FinnFilterSQL(SqlBetingelse &betingelse) override;
    void OppdaterChange(Oppdatering hva) override;

private:
    Brukerraddelegat *m_delegat = nullptr;
};
