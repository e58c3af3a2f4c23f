#pragma once

#include <QDialog>

#include <chrono>

class Innloggingsforlop;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QTreeWidget;
class Stegliste;
struct TProg;

// The login window: title, version and the six start-up steps on the left;
// on the right either the login ("Hoved") or the error overview
// ("Feiloversikt"). The checks start shortly after the window is shown, so
// it paints first. Accepted when the program has started; rejected by
// "Avbryt", "Lukk Vekra Tiltak" or Escape, which end the program.
class TfrmInnlogging : public QDialog
{
    Q_OBJECT

public:
    TfrmInnlogging(Innloggingsforlop &forlop, const TProg &prog, QWidget *parent = nullptr);

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    QWidget *byggSidepanel(const TProg &prog);
    QWidget *byggHoved();
    QWidget *byggFeiloversikt();

    void startSjekk();
    void klarForInnlogging();
    void tbtnOkClick();
    void settKnapper(bool pa);
    void ventTil(std::chrono::milliseconds ventetid);
    void visFeiloversikt();
    void visValgtFeil();

    Innloggingsforlop &m_forlop;
    bool m_startet = false;
    Stegliste *m_steg = nullptr;
    QStackedWidget *m_sider = nullptr;
    QLineEdit *m_brukernavn = nullptr;
    QLineEdit *m_passord = nullptr;
    QLabel *m_feil = nullptr;
    QLabel *m_vent = nullptr;
    QLabel *m_advarsler = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_avbryt = nullptr;
    QTimer *m_ventetimer = nullptr;
    QTreeWidget *m_feilliste = nullptr;
    QLabel *m_feildetalj = nullptr;
    QPushButton *m_lukk = nullptr;
};
