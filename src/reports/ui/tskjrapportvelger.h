#pragma once

#include "reports/rapportliste.h"

#include "shell/skjerm.h"
#include "shell/skjermkontekst.h"

#include <QWidget>

class QStandardItemModel;
class QTabWidget;
class Rutenett;

// The report list ("VRA"): "System" (the built-in reports) and "Egne
// rapporter" (the user-defined ones the user may see). A click on a row,
// the arrow keys, a change of page or a refresh with reload opens the
// report under the cursor in the report window ("SRA").
class TskjRapportVelger : public QWidget, public Skjerm
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjRapportVelger"); }

    explicit TskjRapportVelger(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    QTabWidget *sider() const { return m_sider; }
    Rutenett *liste(int side) const { return side == 0 ? m_system : m_egne; }
    // The Id of the current row of the page shown; 0 when none.
    int gjeldendeId() const;
    // Opens the report of the current row (the list's click).
    void apneGjeldende();

protected:
    void OppdaterChange(Oppdatering hva) override;
    void Skrivebeskytt(bool kanRedigere) override { Q_UNUSED(kanRedigere); }

private:
    void lesSide(int side);

    SkjermKontekst &m_kontekst;
    QTabWidget *m_sider = nullptr;
    Rutenett *m_system = nullptr;
    Rutenett *m_egne = nullptr;
    QStandardItemModel *m_systemModell = nullptr;
    QStandardItemModel *m_egneModell = nullptr;
    bool m_leser = false;
};
