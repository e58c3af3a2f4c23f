#pragma once

#include "registerbeskrivelse.h"

#include "shell/redigerbarmodell.h"

// One register grid as its description (Registerbeskrivelse) says, on the
// grid model of the program: the rows it lists, a value typed stored at once
// (with what the description makes follow, in one transaction), "Ny ..."
// and "Slett ..." with the description's question and in-use check. A
// refusal is shown through the message service. lagret() tells the screen
// to re-read the shared lookups.
class Registermodell : public RedigerbarModell
{
    Q_OBJECT

public:
    Registermodell(const QString &forbindelse, Registerbeskrivelse beskrivelse, QObject *parent = nullptr);

    // The fields the grid's dataset writes, for the description checks.
    static Datasettbeskrivelse datasettbeskrivelse(const Registerbeskrivelse &beskrivelse);

    const Registerbeskrivelse &beskrivelse() const { return m_beskrivelse; }
    QSqlDatabase db() const;

    // Values of the fixed condition (":fra", ":til"); read again with lesRegister().
    void settBetingelsesverdier(const QVariantMap &verdier) { m_betingelsesverdier = verdier; }
    const QVariantMap &betingelsesverdier() const { return m_betingelsesverdier; }

    // The rows of the parent record (a description with forelderfelt), or
    // all rows. False (feil()) on a database error; the grid is then empty.
    bool lesRegister(int forelderId = 0);
    int forelder() const { return m_forelder; }
    // The statement lesRegister() runs.
    QString sql() const;

    // "Ny ...": the new row's index, or -1 (shown).
    int nyRad();
    // "Slett ...": true once the row is gone; false when refused, answered
    // no or failed (the refusal and the failure are shown).
    bool slettRad(int rad, const QString &slettetAv = {});

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // A row was written or removed.
    void lagret();

private:
    bool avvis(const QString &melding);

    QString m_forbindelse;
    Registerbeskrivelse m_beskrivelse;
    QVariantMap m_betingelsesverdier;
    int m_forelder = 0;
};
