#pragma once

#include "shell/ui/tskjvelgerbase.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;
class Rutenett;
class Sporring;

// The text-template list ("VTM", "Tekstmaler"), two pages. "Egne maler":
// the own templates outside the recycle bin ("Vis bare aktive", the scheme
// choice and the search box filter them); a row opens "STM". 
// "Systemtekstmaler": the system library by template set and scheme;
// several rows may be selected, the selection is shown in "SSM", and
// "Importer valgt mal" imports the selected templates (Tekstmalimport).
class TskjTekstmalVelger : public TskjVelgerBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjTekstmalVelger"); }

    explicit TskjTekstmalVelger(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    QTabWidget *sider() const { return m_sider; }
    QCheckBox *bareAktive() const { return m_bareAktive; }
    QComboBox *ordning() const { return m_ordning; }
    QComboBox *malsett() const { return m_malsett; }
    QComboBox *systemOrdning() const { return m_systemOrdning; }
    Rutenett *systemliste() const { return m_systemliste; }
    Sporring &systemmaler() const { return *m_system; }
    QPushButton *importknapp() const { return m_importer; }

    // The scheme chosen on "Egne maler" (-2 "<ALLE>", -1 "<FELLES>").
    int valgtOrdning() const;
    // Re-reads the system page by its choices.
    void settSystemfilter();
    // "Importer valgt mal": the selected system templates. True when the
    // run ended without an error.
    bool importer();

protected:
    void FinnFilterSQL(SqlBetingelse &betingelse) override;
    void OppdaterChange(Oppdatering hva) override;

private:
    void fyllValg();
    void systemvalgEndret();
    void visSide(int side);
    QList<int> valgteSystemmaler() const;

    QTabWidget *m_sider = nullptr;
    QCheckBox *m_bareAktive = nullptr;
    QComboBox *m_ordning = nullptr;
    QComboBox *m_malsett = nullptr;
    QComboBox *m_systemOrdning = nullptr;
    Rutenett *m_systemliste = nullptr;
    Sporring *m_system = nullptr;
    QPushButton *m_importer = nullptr;
    bool m_valgFylt = false;
};
