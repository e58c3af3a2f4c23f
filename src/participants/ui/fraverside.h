#pragma once

#include "participants/beregningsmodus.h"

#include "shell/radrettigheter.h"
#include "shell/skjermkontekst.h"

#include <QDate>
#include <QWidget>

#include <functional>

class Fravermeldingmodell;
class Fraveroversikt;
class QCheckBox;
class QComboBox;
class QPushButton;
class Rutenett;

// The absence page ("Fraværsføring") of the participant form: the
// participant's absence notices edited in place (several rows can be
// selected for deletion), "Vis kun siste 12 måneder", "Ny fraværsmelding"
// and "Slett fraværsmelding", and below them the monthly summary of the
// year chosen with "Frisk opp". Questions and messages go through the
// message service.
class FraverSide : public QWidget
{
    Q_OBJECT

public:
    explicit FraverSide(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    // Shows the participant's notices and the summary of the chosen year.
    void visDeltaker(int deltakerId, int kontaktId, const QString &deltakerNavn);
    // The form's rights: cells follow endre, "Ny" leggTil, "Slett" slette.
    void settRettigheter(const Radrettigheter &rettigheter);
    // The day "today" is for the filter, the warning and a new notice (tests set it).
    void settIdag(const QDate &idag) { m_idag = idag; }
    QDate idag() const { return m_idag.isValid() ? m_idag : QDate::currentDate(); }

    // Computes a participant's hours for a period in a mode; false with the
    // message in *feil. Given it, "Frisk opp" first computes the chosen
    // year's automatic hours.
    using Timeberegner = std::function<bool(int deltakerId, Beregningsmodus modus, const QDate &fra, const QDate &til, QString *feil)>;
    void settTimeberegner(Timeberegner beregner) { m_beregner = std::move(beregner); }

    // The buttons' actions.
    void nyMelding();
    void slettMeldinger();
    void friskOpp();

    Fravermeldingmodell &meldinger() const { return *m_meldinger; }
    Fraveroversikt &oversikt() const { return *m_oversikt; }
    Rutenett *meldingsrutenett() const { return m_rutenett; }
    Rutenett *oversiktsrutenett() const { return m_oversiktRutenett; }
    QCheckBox *tolvManederBoks() const { return m_tolvManeder; }
    QComboBox *arliste() const { return m_ar; }
    QPushButton *nyKnapp() const { return m_ny; }
    QPushButton *slettKnapp() const { return m_slett; }
    QPushButton *friskOppKnapp() const { return m_friskOpp; }
    int valgtAr() const;
    // The rows selected in the notice grid, in order.
    QList<int> valgteRader() const;

private:
    void lesMeldinger();
    void lesOversikt();
    void oppdaterKnapper();

    SkjermKontekst &m_kontekst;
    int m_deltakerId = 0;
    int m_kontaktId = 0;
    QString m_deltakerNavn;
    QDate m_idag;
    Radrettigheter m_rettigheter = Radrettigheter::alle();
    Timeberegner m_beregner;

    Fravermeldingmodell *m_meldinger = nullptr;
    Fraveroversikt *m_oversikt = nullptr;
    Rutenett *m_rutenett = nullptr;
    Rutenett *m_oversiktRutenett = nullptr;
    QCheckBox *m_tolvManeder = nullptr;
    QComboBox *m_ar = nullptr;
    QPushButton *m_ny = nullptr;
    QPushButton *m_slett = nullptr;
    QPushButton *m_friskOpp = nullptr;
};
