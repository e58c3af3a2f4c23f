#pragma once

#include "shell/ui/tskjvelgerbase.h"

// The department list ("VAD", "Avdelinger"): the departments outside the
// recycle bin by Id; a row opens the department's form ("SAD:Id="), an
// empty list the empty form.
class TskjOppsettAvdelingVelger : public TskjVelgerBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjOppsettAvdelingVelger"); }

    explicit TskjOppsettAvdelingVelger(SkjermKontekst &kontekst, QWidget *parent = nullptr);

protected:
    void FinnFilterSQL(SqlBetingelse &betingelse) override;
};
