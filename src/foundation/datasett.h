#pragma once

#include "datasettfelt.h"

#include <QList>
#include <QObject>
#include <QSqlRecord>

#include <functional>

// One row of one table that a screen shows and edits: browse, edit or insert,
// the value of every field before and during the edit, and the write of the
// pending edit. Statements are built only from the table, key and field names
// given at construction (taken from the schema description), never from
// values; values are always bound.
class Datasett : public QObject
{
    Q_OBJECT

public:
    enum class Tilstand { Bla, Rediger, SettInn };
    Q_ENUM(Tilstand)

    // nokkelkolonne may be empty for tables without a key (single-row tables);
    // such rows are found again by their old values. A key missing from
    // felter is added as an integer field. A field of type Ukjent (a column
    // the schema description does not know) makes the dataset refuse every
    // read and write.
    Datasett(const QString &forbindelse, const QString &tabell, const QString &nokkelkolonne,
             const QList<DatasettFelt> &felter, QObject *parent = nullptr);

    QString tabell() const { return m_tabell; }
    QString nokkelkolonne() const { return m_nokkelkolonne; }
    Tilstand tilstand() const { return m_tilstand; }
    bool redigeres() const { return m_tilstand != Tilstand::Bla; }
    bool harRad() const { return m_harRad; }
    const QList<DatasettFelt> &felter() const { return m_felter; }
    int feltIndeks(const QString &navn) const;
    bool harFelt(const QString &navn) const { return feltIndeks(navn) >= 0; }

    // The present value (the new one during an edit) and the value before the edit.
    QVariant verdi(const QString &felt) const;
    QVariant gammelVerdi(const QString &felt) const;
    QVariant nokkel() const;

    // Reads the row with this key, or the single row of a table without key.
    bool hent(const QVariant &nokkel);
    bool hentEneste();
    // Shows a row read elsewhere (fields are matched by name).
    bool visRad(const QSqlRecord &rad);
    // Shows no row (a form opened empty, or on a row that is gone).
    bool visIngenRad();

    // Read-only: rows are read and shown, never changed. rediger(),
    // settInn(), settVerdi() and post() refuse (false, feilmelding() says
    // why) and leave the state as it was. An edit pending when the lock
    // comes is dropped: it can no longer be written.
    void settSkrivebeskyttet(bool skrivebeskyttet);
    bool skrivebeskyttet() const { return m_skrivebeskyttet; }

    bool rediger();
    bool settInn();
    // Starts an edit of the shown row when browsing.
    bool settVerdi(const QString &felt, const QVariant &verdi);
    // Writes the pending edit. On failure the edit stays pending and
    // feilmelding() holds the database's message, or why the save was
    // refused (see Lagring below).
    bool post();
    // Drops the pending edit; an insert returns to the row shown before.
    void avbryt();

    QString feilmelding() const { return m_feil; }

    // How the saves of a keyed row are guarded and recorded. Every save of a
    // row read by key writes only when the changed columns still hold what
    // was read (another workstation's change of the same column is refused,
    // of another column not); with `soppel` (the table has a recycle bin)
    // the row must also still be out of it. A refused save keeps the edit
    // pending and says who changed the row (Lagrekonflikt). With `sporet`
    // each save is recorded for `brukerId` (Lagringsspor, 0: not known) in
    // the same transaction. The screens' context sets this for their datasets.
    struct Lagring
    {
        int brukerId = 0;
        bool soppel = false;
        bool sporet = false;
    };
    void settLagring(const Lagring &lagring) { m_lagring = lagring; }
    const Lagring &lagring() const { return m_lagring; }

    // A rule the pending edit must pass before it is written (a name that
    // must be free, a row that must not be blocked): the Norwegian reason
    // it is refused, or empty. A refused post() keeps the edit pending with
    // the reason in feilmelding().
    using Kontroll = std::function<QString(const Datasett &datasett)>;
    void settKontroll(Kontroll kontroll) { m_kontroll = std::move(kontroll); }

signals:
    void tilstandEndret(Datasett::Tilstand tilstand);
    void verdiEndret(const QString &felt);
    // Every value was replaced: another row shown, or an edit dropped.
    void radVist();

private:
    bool lesRad(const QString &hvor, const QVariantList &verdier);
    bool oppdater();
    bool oppdaterPaNokkel(const QStringList &sett, const QVariantList &verdier);
    bool leggTil();
    bool skrivLagringsspor(const QVariant &nokkel);
    bool feil(const QString &melding, const QString &sql = {});
    bool avvisSkriving();
    void settTilstand(Tilstand tilstand);
    QString kolonneliste() const;

    QString m_forbindelse;
    QString m_tabell;
    QString m_nokkelkolonne;
    QList<DatasettFelt> m_felter;
    bool m_gyldig = false;
    Tilstand m_tilstand = Tilstand::Bla;
    bool m_harRad = false;
    bool m_skrivebeskyttet = false;
    QString m_feil;
    // The row shown before an insert started, for avbryt().
    QList<DatasettFelt> m_forInnsetting;
    bool m_haddeRadForInnsetting = false;
    Lagring m_lagring;
    Kontroll m_kontroll;
};
