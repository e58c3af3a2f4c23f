#pragma once

#include "participants/beregningsmodus.h"

#include "shell/radrettigheter.h"
#include "shell/skjermkontekst.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QPushButton;
class Rutenett;
class Turnusdager;
class Turnusmodell;

// The shift-plan page ("Turnus") of the participant form: the
// participant's assignments to shift plans edited in place, the days of
// the selected assignment's plan below them, "Ny turnus" and "Slett
// turnus" and, once the form hands it the hours computation, "Beregn
// timer". Without the write right the grid is read-only and the buttons
// are disabled. Questions and messages go through the message service.
class TurnusSide : public QWidget
{
    Q_OBJECT

public:
    explicit TurnusSide(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    void visDeltaker(int deltakerId, const QString &deltakerNavn);
    void settRettigheter(const Radrettigheter &rettigheter);
    // The day a new assignment starts (tests set it).
    void settIdag(const QDate &idag) { m_idag = idag; }
    QDate idag() const { return m_idag.isValid() ? m_idag : QDate::currentDate(); }

    // Computes a participant's hours for a period in a mode (1 automatic
    // rows or all); false with the message in *feil.
    using Timeberegner = std::function<bool(int deltakerId, Beregningsmodus modus, const QDate &fra, const QDate &til, QString *feil)>;
    // Shows "Beregn timer", which computes through it.
    void settTimeberegner(Timeberegner beregner);

    void nyTurnus();
    void slettTurnus();
    // "Beregn timer" for the selected assignment: from its start to its end,
    // or to a year after today when it has none, after the two questions.
    void beregnTimer();
    // Selects the assignment's row; false when it is not listed.
    bool velgTildeling(int id);
    int valgtRad() const;

    Turnusmodell &tildelinger() const { return *m_tildelinger; }
    Turnusdager &dager() const { return *m_dager; }
    Rutenett *tildelingsrutenett() const { return m_rutenett; }
    Rutenett *dagrutenett() const { return m_dagRutenett; }
    QPushButton *nyKnapp() const { return m_ny; }
    QPushButton *slettKnapp() const { return m_slett; }
    QPushButton *beregnKnapp() const { return m_beregn; }

private:
    void lesTildelinger(int behold);
    void visDager();
    void oppdaterKnapper();

    SkjermKontekst &m_kontekst;
    int m_deltakerId = 0;
    QString m_deltakerNavn;
    QDate m_idag;
    Radrettigheter m_rettigheter = Radrettigheter::alle();

    Turnusmodell *m_tildelinger = nullptr;
    Turnusdager *m_dager = nullptr;
    Rutenett *m_rutenett = nullptr;
    Rutenett *m_dagRutenett = nullptr;
    QPushButton *m_ny = nullptr;
    QPushButton *m_slett = nullptr;
    QPushButton *m_beregn = nullptr;
    Timeberegner m_beregner;
};
