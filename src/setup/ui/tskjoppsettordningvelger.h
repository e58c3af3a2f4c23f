#pragma once

#include "shell/ui/tskjvelgerbase.h"

// The scheme list ("VOT", "Tiltaksordninger"): the schemes outside the
// recycle bin by code and name, "aktiv" or "ikke aktiv"; a row opens the
// scheme's form ("SOT:Id="), an empty list the empty form.
class TskjOppsettOrdningVelger : public TskjVelgerBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjOppsettOrdningVelger"); }

    explicit TskjOppsettOrdningVelger(SkjermKontekst &kontekst, QWidget *parent = nullptr);

protected:
    void FinnFilterSQL(SqlBetingelse &betingelse) override;
};
