#pragma once

#include "shell/ui/tskjskjemabase.h"

#include "foundation/postregister.h"

class Bedriftsinformasjonside;
class Diverseside;
class QTabWidget;

// The company screen ("OBE", "Bedriften"): the company's one row on its
// pages, "Bedriftsinformasjon " and "Diverse ". Without the write right
// every field is read-only, mail and fonts included.
class TskjOppsettBedrift : public TskjSkjemaBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjOppsettBedrift"); }
    static Datasettbeskrivelse datasettbeskrivelse();

    explicit TskjOppsettBedrift(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    QTabWidget *sider() const { return m_sider; }
    Bedriftsinformasjonside *informasjon() const { return m_informasjon; }
    Diverseside *diverse() const { return m_diverse; }

protected:
    void lesData(Oppdatering hva) override;
    void visData() override;

private:
    const Postregister &postregister();

    QTabWidget *m_sider = nullptr;
    Bedriftsinformasjonside *m_informasjon = nullptr;
    Diverseside *m_diverse = nullptr;
    Postregister m_egetPostregister;
    bool m_postregisterLest = false;
};
