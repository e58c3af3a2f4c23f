#pragma once

#include "shell/oppslagtjeneste.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

struct SkjermKontekst;

// The desktop program's lookups: the dialogs, shown modally over `vindu`.
// It installs itself as the context's lookup service when none is set, and
// takes itself out again when it goes.
class DialogOppslag : public QObject, public OppslagTjeneste
{
    Q_OBJECT

public:
    DialogOppslag(SkjermKontekst &kontekst, QWidget *vindu);
    ~DialogOppslag() override;

    bool installert() const;

    OppslagResultat VisOppslag(const QString &sokeTekst, OppslagModus modus, const QString &ekstraBetingelse = {},
                               bool flervalg = false) override;
    OppslagResultat VisOppslagId(int deltakerId, OppslagModus modus) override;
    int VelgTiltaksordning(int deltakerId) override;

private:
    OppslagResultat vis(OppslagModus modus, const QString &sokeTekst, const QString &ekstraBetingelse, bool flervalg,
                        int deltakerId);

    SkjermKontekst &m_kontekst;
    QPointer<QWidget> m_vindu;
};
