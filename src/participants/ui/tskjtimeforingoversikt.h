#pragma once

#include "shell/ui/tskjskjemabase.h"

#include <QDate>

class QDateEdit;
class QTimer;
class Rutenett;
class Timeforingmodell;

// The time registration overview ("OTF", "Timeføring"): a day chosen in
// "Velg dato" (today when opened) and one line per participant the user may
// see with that day's hours, under the bands "Info", "Føring", "Fravær" and
// "Dekning". Opening the screen or choosing a day computes the day's hours
// first; every cell changed is stored at once as edited by hand. Without
// the write right the grid is read-only.
class TskjTimeforingOversikt : public TskjSkjemaBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjTimeforingOversikt"); }
    // What the grid shows when no participant is visible.
    static QString tomTekst() { return QStringLiteral("ingen timeføringer tilgjengelig"); }

    explicit TskjTimeforingOversikt(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    // Chooses the day and fills the grid for it.
    void settDag(const QDate &dag);
    QDate dag() const;

    Timeforingmodell &timeforinger() const { return *m_timeforinger; }
    Rutenett *rutenett() const { return m_rutenett; }
    QDateEdit *datovelger() const { return m_dato; }

protected:
    void lesData(Oppdatering hva) override;
    void skrivebeskyttEkstra(bool kanRedigere) override;

private:
    // The day chosen differs from the one shown.
    void nyDag();
    void fyll();

    Timeforingmodell *m_timeforinger = nullptr;
    Rutenett *m_rutenett = nullptr;
    QDateEdit *m_dato = nullptr;
    // Typing a date changes it one field at a time: the grid follows once typing pauses.
    QTimer *m_datoPause = nullptr;
};
