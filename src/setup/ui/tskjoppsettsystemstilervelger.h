#pragma once

#include "shell/ui/tskjvelgerbase.h"

// The style-set list ("VST", heading "Stilsett"): every set of
// d_Systemstiler in the order made; a row opens the set's form ("SST:Id=").
class TskjOppsettSystemstilerVelger : public TskjVelgerBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjOppsettSystemstilerVelger"); }

    explicit TskjOppsettSystemstilerVelger(SkjermKontekst &kontekst, QWidget *parent = nullptr);
};
