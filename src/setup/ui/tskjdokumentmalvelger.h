#pragma once

#include "shell/ui/tskjvelgerbase.h"

class QAction;

// The document-template list ("VDM", "Dokumentmaler"): every template
// outside the recycle bin by name; a row opens its form ("SDM:Id="). The
// grid's pop-up menu has "Ny dokumentmal" and "Slett", enabled with the
// write right only.
class TskjDokumentmalVelger : public TskjVelgerBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjDokumentmalVelger"); }

    explicit TskjDokumentmalVelger(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    QAction *nyHandling() const { return m_ny; }
    QAction *slettHandling() const { return m_slett; }

protected:
    void FinnFilterSQL(SqlBetingelse &betingelse) override;
    void skrivebeskyttEkstra(bool kanRedigere) override;

private:
    QAction *m_ny = nullptr;
    QAction *m_slett = nullptr;
};
