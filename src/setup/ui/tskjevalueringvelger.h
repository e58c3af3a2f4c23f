#pragma once

#include "shell/ui/tskjvelgerbase.h"

// The evaluation list ("VEV", heading "Evalueringer"): the evaluations a
// database holds, by name; a row opens its setup ("SEV:Id="). Nothing is
// made or deleted here in this version.
class TskjEvalueringVelger : public TskjVelgerBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjEvalueringVelger"); }

    explicit TskjEvalueringVelger(SkjermKontekst &kontekst, QWidget *parent = nullptr);
};
