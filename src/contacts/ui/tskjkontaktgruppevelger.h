#pragma once

#include "shell/ui/tskjvelgerbase.h"

// The contact-group list ("VKG", "Grupper"): the groups not in the recycle
// bin by name, with the number of members that count; a row opens the
// group form ("SKG:Id=").
class TskjKontaktGruppeVelger : public TskjVelgerBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjKontaktGruppeVelger"); }

    explicit TskjKontaktGruppeVelger(SkjermKontekst &kontekst, QWidget *parent = nullptr);

protected:
    void FinnFilterSQL(SqlBetingelse &betingelse) override;
};
