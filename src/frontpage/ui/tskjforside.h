#pragma once

#include "shell/ui/tskjskjemabase.h"

#include "frontpage/fordeling.h"

#include <QDateTime>

#include <functional>

class Brukeroversikt;
class Fordelingsdiagram;
class Hovedoversikt;
class Lenker;
class MineOppgaver;
class QLabel;
class QTabWidget;
class QTimer;
class Rutenett;
class ViktigeHendelser;

// The front page ("OFS"): the first screen after login and the target of
// "Vis oversikt". Version, the user's open tasks (a double click opens the
// task), the coming week's events, the provider's key counts, the
// participants per scheme and per department (grid and chart; a row or a
// bar opens the participant list on that scheme or department), the user's
// own links and, with the Vis right of the users module ("VBR"), the users
// with "Logg ut bruker". Every panel is read again at each refresh; the
// users panel also every two minutes and on "Oppdater liste".
class TskjForside : public TskjSkjemaBase
{
    Q_OBJECT

public:
    using Klokke = std::function<QDateTime()>;
    static QString navn() { return QStringLiteral("skjForside"); }

    explicit TskjForside(SkjermKontekst &kontekst, Klokke klokke = {}, QWidget *parent = nullptr);

    MineOppgaver &oppgaver() const { return *m_oppgaver; }
    ViktigeHendelser &hendelser() const { return *m_hendelser; }
    Hovedoversikt &oversikt() const { return *m_oversikt; }
    Fordeling &perOrdning() const { return *m_perOrdning; }
    Fordeling &perAvdeling() const { return *m_perAvdeling; }
    Lenker &lenker() const { return *m_lenker; }
    Brukeroversikt &brukere() const { return *m_brukere; }
    // The users page is offered (the Vis right of "VBR").
    bool visBrukere() const { return m_visBrukere; }

    // The commands of the page, also for the buttons.
    void apneOppgave(int rad);
    void apneFordeling(Fordeling::Slag slag, int rad);
    void nyLenke();
    void slettLenke();
    void velgMappe();
    void apneLenke(int rad);
    void oppdaterBrukere();
    void loggUtBruker();

protected:
    void lesData(Oppdatering hva) override;

private:
    QWidget *lagFordelingsside(Fordeling *modell, const QString &rutenettNavn);
    QWidget *lagLenkeside();
    QWidget *lagBrukerside();
    QDateTime naa() const;
    int valgtRad(Rutenett *rutenett) const;

    Klokke m_klokke;
    MineOppgaver *m_oppgaver = nullptr;
    ViktigeHendelser *m_hendelser = nullptr;
    Hovedoversikt *m_oversikt = nullptr;
    Fordeling *m_perOrdning = nullptr;
    Fordeling *m_perAvdeling = nullptr;
    Lenker *m_lenker = nullptr;
    Brukeroversikt *m_brukere = nullptr;
    QLabel *m_versjon = nullptr;
    QTabWidget *m_venstre = nullptr;
    QTabWidget *m_hoyre = nullptr;
    Rutenett *m_rutenettOppgaver = nullptr;
    Rutenett *m_rutenettLenker = nullptr;
    Rutenett *m_rutenettBrukere = nullptr;
    QWidget *m_brukerside = nullptr;
    QTimer *m_timBrukere = nullptr;
    bool m_visBrukere = false;
};
