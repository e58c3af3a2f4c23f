#pragma once

#include "participants/deltakerutvalg.h"

#include "shell/ui/tskjvelgerbase.h"

#include <QDate>
#include <QHash>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;

// The participant list ("VDT", title "Personale"): a saved selection's
// statement narrowed by one of nine filter pages, the participants the user
// may see and "vis kun aktive"; one row per participant. A row opens the
// participant form ("SDT:Id=").
class TskjDeltakerVelger : public TskjVelgerBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjDeltakerVelger"); }

    explicit TskjDeltakerVelger(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    // What the pages hold now.
    Deltakerutvalg utvalgNa() const;
    QStackedWidget *sider() const { return m_sider; }
    QCheckBox *kunAktiveBoks() const { return m_kunAktive; }
    QLineEdit *sokAlle() const { return m_sokAlle; }
    QLineEdit *sokMine() const { return m_sokMine; }
    // The choice box of a page ("tabsOrdning"), or nullptr for the search pages.
    QComboBox *valg(const QString &side) const;

    // Preselects a scheme, department ...; the boxes are filled first when
    // the list is opened for the first time with a value (the front page).
    bool settVelgerVerdi(const QString &kontroll, int verdi) override;

    // The day the active rule and the status page go by; today unless a test sets it.
    void settIdag(const QDate &dag) { m_idag = dag; }

protected:
    void FinnFilterSQL(SqlBetingelse &betingelse) override;
    void OppdaterChange(Oppdatering hva) override;

private:
    QWidget *lagSokeside(const QString &side, QLineEdit *&felt, const QString &tomTekst);
    QWidget *lagValgside(const QString &side, const QString &boksNavn);
    void fyllValg();
    void fyllBoks(QComboBox *boks, const QString &oppslag, const QString &idKolonne, const QString &navnKolonne,
                  const QList<std::pair<int, QString>> &forst);
    void visSidetittel();

    QStackedWidget *m_sider = nullptr;
    QLabel *m_sidetittel = nullptr;
    QCheckBox *m_kunAktive = nullptr;
    QLineEdit *m_sokAlle = nullptr;
    QLineEdit *m_sokMine = nullptr;
    QHash<QString, QComboBox *> m_valg;
    bool m_valgFylt = false;
    QDate m_idag;
};
