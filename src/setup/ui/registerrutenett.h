#pragma once

#include "setup/registerbeskrivelse.h"

#include "shell/radrettigheter.h"

#include <QWidget>

class QPushButton;
class Registermodell;
class Rutenett;
class SkjermKontekst;

// One register as the setup screens show it: the grid of its description
// with the description's "Ny ..." and "Slett ..." buttons above it (none
// when the description names none). A change re-reads the shared lookups
// the description names. The rights decide what can be typed, added and
// deleted; the buttons follow them.
class Registerrutenett : public QWidget
{
    Q_OBJECT

public:
    Registerrutenett(SkjermKontekst &kontekst, Registerbeskrivelse beskrivelse, const QString &navnestamme,
                     QWidget *parent = nullptr);

    Registermodell *modell() const { return m_modell; }
    Rutenett *rutenett() const { return m_rutenett; }
    QPushButton *nyKnapp() const { return m_ny; }
    QPushButton *slettKnapp() const { return m_slett; }

    // Reads the rows of the parent (0: all rows), keeping the row with the same Id.
    bool les(int forelderId = 0);
    void settRettigheter(const Radrettigheter &rettigheter);
    // The row focused in the grid, -1 when none.
    int valgtRad() const;
    void velgRad(int rad);
    // The choices of a column that come from a lookup the screen reads.
    void settValg(int kolonne, const QList<Kolonnevalg> &valg);

    void nyRad();
    void slettRad();

signals:
    // The row focused moved to another record (its Id; 0 for none).
    void radValgt(int id);

private:
    void oppdaterKnapper();
    void oppslagEndret();

    SkjermKontekst &m_kontekst;
    Registermodell *m_modell = nullptr;
    Rutenett *m_rutenett = nullptr;
    QPushButton *m_ny = nullptr;
    QPushButton *m_slett = nullptr;
    Radrettigheter m_rettigheter = Radrettigheter::alle();
    int m_valgtId = -1;
};
