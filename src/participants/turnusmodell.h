#pragma once

#include "lagringmedmerking.h"
#include "turnusperiode.h"
#include "turnusplaner.h"

#include "shell/redigerbarmodell.h"

#include <QDate>

#include <functional>
#include <optional>

// The shift assignments (d_AvtaleTurnus) of one participant as the upper
// grid of the page "Turnus" edits them in place: "Turnus" (a choice of the
// plans offered), "Antall uker" and "Timer per uke" (the plan's, read-only,
// hours with one decimal), "Startdato", "Sluttdato"; ordered by start.
// Every change is saved at once, with the marking of the hours it decided
// in the same transaction (a failed marking undoes the save); an end before
// the start is refused with a message and nothing is stored.
class Turnusmodell : public RedigerbarModell
{
    Q_OBJECT

public:
    enum Kolonne { Turnus, AntallUker, TimerPerUke, Startdato, Sluttdato };

    static Datasettbeskrivelse datasettbeskrivelse();

    Turnusmodell(const QString &forbindelse, QObject *parent = nullptr);

    // The participant's assignments (not deleted) and the plans they may name.
    bool lesDeltaker(int deltakerId);
    int deltakerId() const { return m_deltakerId; }
    const QList<Turnusplan> &planer() const { return m_planer; }

    // The plan of a row (0 when none is chosen) and its name.
    int turnusId(int rad) const;
    QString turnusnavn(int rad) const;

    // "Ny turnus": no plan, from idag to idag plus 24 months; its row or -1.
    int nyTurnus(const QDate &idag);
    // "Slett turnus": into the recycle bin named by the plan, from
    // "Turnus på <navn>".
    bool slettTurnus(int rad, const QString &deltakerNavn, const QString &slettetAv);

    // Marks the participant's stored hours that an assignment decided stale,
    // given it as it was and as it is (nullopt once deleted); false with the
    // message in *feil. Timerstatus::tildelingEndret unless told otherwise.
    using Foreldelse = std::function<bool(int deltakerId, const std::optional<Turnusperiode> &for_,
                                          const std::optional<Turnusperiode> &etter, QString *feil)>;
    void settForeldelse(Foreldelse foreldelse) { m_foreldelse = std::move(foreldelse); }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // An assignment was written with a new plan or dates.
    void tildelingLagret(int id);

private:
    const Turnusplan *plan(int turnusId) const;
    bool avvis(const QString &melding);
    Turnusperiode periode(int rad) const;
    bool merkForeldet(const std::optional<Turnusperiode> &for_, const std::optional<Turnusperiode> &etter, QString *feil);
    // After a save undone (its marking failed): the rows as stored, and the message.
    bool angreLagring(int id, LagringMedMerking::Utfall utfall, const QString &feil);

    QString m_forbindelse;
    int m_deltakerId = 0;
    QList<Turnusplan> m_planer;
    Foreldelse m_foreldelse;
};
