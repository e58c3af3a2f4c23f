#pragma once

#include "shell/ui/tskjvelgerbase.h"

class QAction;

// The access-group list ("VTS"): the groups that are not in the recycle
// bin, one column "Grupper"; a row opens the group form ("STS:Id=").
class TskjTilgangsstyringVelger : public TskjVelgerBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjTilgangsstyringVelger"); }

    explicit TskjTilgangsstyringVelger(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    // The pop-up menu's "Ny gruppe" (the main window's command).
    QAction *nyGruppeHandling() const { return m_nyGruppe; }

protected:
    void FinnFilterSQL(SqlBetingelse &betingelse) override;
    void skrivebeskyttEkstra(bool kanRedigere) override;

private:
    QAction *m_nyGruppe = nullptr;
};
