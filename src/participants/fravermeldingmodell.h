#pragma once

#include "fravermelding.h"
#include "lagringmedmerking.h"

#include "shell/redigerbarmodell.h"

#include <QDate>

#include <functional>
#include <optional>

// The absence notices (d_FraverMelding) of one participant as the page
// "Fraværsføring" edits them in place: "Fra dato", "Til dato", "Type",
// "Beskrivelse", "Antall dager", "Antall timer"; newest first (a notice
// without a first day on top).
//
// Every change is saved at once, and the hours it decided are marked for
// computing again in the same transaction (a failed marking undoes the
// save); a change of a date also stores the day count once both
// dates are set. A period that
// ends before it starts, negative hours and more than 24 are refused with a
// message and nothing is stored. Setting the type to "EM - Egenmelding"
// counts the self-certifications already stored within twelve months and
// warns when there are more than three (the notice edited counts only when
// it was stored as one).
class Fravermeldingmodell : public RedigerbarModell
{
    Q_OBJECT

public:
    enum Kolonne { FraDato, TilDato, Type, Beskrivelse, Dager, Timer };

    static Datasettbeskrivelse datasettbeskrivelse();

    Fravermeldingmodell(const QString &forbindelse, QObject *parent = nullptr);

    // The type texts (s_FraverType), read once the connection is open.
    void lesTyper();
    // The participant's notices, not deleted; with sisteTolvManeder only
    // those within the last twelve months before idag: started in them, or
    // begun earlier and not ended before them (also those without an end).
    bool lesDeltaker(int deltakerId, bool sisteTolvManeder, const QDate &idag);
    int deltakerId() const { return m_deltakerId; }

    // "Ny fraværsmelding": a notice of the person, type not set, from idag;
    // its row, or -1 (feil()).
    int nyMelding(int kontaktId);
    // "Slett fraværsmelding(er)": each row into the recycle bin, named by its
    // description (cut to the column's width) and "Fraværsmelding på <navn>".
    // The number of notices deleted.
    int slettMeldinger(QList<int> rader, const QString &deltakerNavn, const QString &slettetAv);

    // Marks the participant's stored hours that a notice decided stale, given
    // the notice as it was and as it is (nullopt: new, or deleted); false with
    // the message in *feil. Timerstatus::meldingEndret unless told otherwise.
    using Foreldelse = std::function<bool(int deltakerId, const std::optional<Fravermelding> &for_,
                                          const std::optional<Fravermelding> &etter, QString *feil)>;
    void settForeldelse(Foreldelse foreldelse) { m_foreldelse = std::move(foreldelse); }

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // A notice was written with new dates, type or hours.
    void meldingLagret(int id);

private:
    bool avvis(const QString &melding);
    Fravermelding melding(int rad) const;
    bool merkForeldet(const std::optional<Fravermelding> &for_, const std::optional<Fravermelding> &etter, QString *feil);
    // After a save undone (its marking failed): the row as stored, and the message.
    bool angreLagring(int id, LagringMedMerking::Utfall utfall, const QString &feil);
    void varsleEgenmeldinger();

    QSqlDatabase db() const;

    QString m_forbindelse;
    int m_deltakerId = 0;
    QDate m_idag;
    Foreldelse m_foreldelse;
};
