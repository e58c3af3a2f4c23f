#include "dialogoppslag.h"

#include "tskjoppslag.h"
#include "tskjtiltakoppslag.h"

#include "shell/skjermkontekst.h"

DialogOppslag::DialogOppslag(SkjermKontekst &kontekst, QWidget *vindu)
    : QObject(vindu), m_kontekst(kontekst), m_vindu(vindu)
{
    setObjectName(QStringLiteral("dialogOppslag"));
    if (!m_kontekst.oppslag)
        m_kontekst.oppslag = this;
}

DialogOppslag::~DialogOppslag()
{
    if (installert())
        m_kontekst.oppslag = nullptr;
}

bool DialogOppslag::installert() const
{
    return m_kontekst.oppslag == static_cast<const OppslagTjeneste *>(this);
}

OppslagResultat DialogOppslag::vis(OppslagModus modus, const QString &sokeTekst, const QString &ekstraBetingelse,
                                   bool flervalg, int deltakerId)
{
    TskjOppslag dialog(m_kontekst, m_vindu);
    dialog.forbered(modus, sokeTekst, ekstraBetingelse, flervalg, deltakerId);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.resultat();
}

OppslagResultat DialogOppslag::VisOppslag(const QString &sokeTekst, OppslagModus modus, const QString &ekstraBetingelse,
                                          bool flervalg)
{
    return vis(modus, sokeTekst, ekstraBetingelse, flervalg, 0);
}

OppslagResultat DialogOppslag::VisOppslagId(int deltakerId, OppslagModus modus)
{
    return vis(modus, QString(), QString(), false, deltakerId);
}

int DialogOppslag::VelgTiltaksordning(int deltakerId)
{
    TskjTiltakOppslag dialog(m_kontekst, deltakerId, m_vindu);
    dialog.exec();
    return dialog.valgtAvtale();
}
