#pragma once

#include "radrettigheter.h"
#include "redigerbarkolonne.h"

#include "database/datasettbeskrivelse.h"
#include "foundation/datasett.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVariantMap>

// The rows of one table that a form's grid edits in place (a contact's
// relations, a participant's background lines, an access group's rules),
// described by its columns. The rows come either from the rows of a parent
// record (settForelderfelt(), les(forelderId)) or from a statement with
// bound values (settSql()).
//
// An edit goes into the row's dataset (datasett()), which the screen hands
// to the edit tracking: it stays pending until saved - by editing another
// row, a re-read, the save command, the auto-save or a screen change - or
// undone. Only the dataset's fields are written: the fields given, the
// editable columns and, for a table with a recycle bin, its five columns,
// all typed from the schema description.
class RedigerbarModell : public QAbstractTableModel
{
    Q_OBJECT

public:
    // How a row is deleted: into the recycle bin (flyttTilSoppel()) or
    // outright (slett()). Rows in the recycle bin are never read.
    enum class Sletting { TilSoppel, Helt };

    // The dataset's fields for these columns (see above).
    static Datasettbeskrivelse datasettbeskrivelse(const QString &tabell, QList<Datasettkolonne> felter,
                                                   const QList<RedigerbarKolonne> &kolonner, Sletting sletting);

    RedigerbarModell(const QString &forbindelse, const QString &tabell, const QList<Datasettkolonne> &felter,
                     const QList<RedigerbarKolonne> &kolonner, Sletting sletting = Sletting::TilSoppel,
                     QObject *parent = nullptr);

    // The rows of one parent record: "SELECT Id, <fields and columns> FROM
    // <table> WHERE <felt> = <parent> ORDER BY Id", without the rows in the
    // recycle bin. A new row gets the parent's key.
    void settForelderfelt(const QString &felt);
    bool les(int forelderId);
    int forelderId() const { return m_forelderId; }
    // Or a statement: Id, every column's field and whatever else callers read with verdi().
    void settSql(const QString &sql, const QVariantMap &verdier);

    // Reads the rows again; false (feil()) on a database error, the grid is
    // then empty. An edit pending is saved first, unless
    // avvisLesingVedVentende() was called: then nothing is read (false) and
    // feil() is `melding`.
    bool les();
    void avvisLesingVedVentende(const QString &melding = {});

    // A new row with these values (and the parent's key), written at once
    // and read back. Its row, or -1 (feil()).
    int leggTil(const QVariantMap &verdier = {});
    // The recycle-bin marking of a row under `navn` from `sted`; an edit
    // pending is saved first.
    bool flyttTilSoppel(int rad, const QString &navn, const QString &sted, const QString &slettetAv);
    // Deletes the row outright; an edit pending on it is dropped.
    bool slett(int rad);

    int id(int rad) const;
    int radForId(int id) const;
    // Any column the statement read, by name in any case.
    QVariant verdi(int rad, const QString &felt) const;
    const QList<RedigerbarKolonne> &kolonner() const { return m_kolonner; }
    // Choices and shown texts that are known only once the screen has read them.
    void settValg(int kolonne, const QList<Kolonnevalg> &valg);
    void settVisningstekster(int kolonne, const QList<Kolonnevalg> &tekster);

    // Read-only: no cell takes a value, no row is added or removed, and the
    // row's dataset refuses every write.
    void settSkrivebeskyttet(bool skrivebeskyttet);
    bool skrivebeskyttet() const { return m_skrivebeskyttet; }
    // The form's rights on the rows: cells follow endre, leggTil() leggTil,
    // flyttTilSoppel() and slett() slette.
    void settRettigheter(const Radrettigheter &rettigheter);
    Radrettigheter rettigheter() const { return m_rettigheter; }
    Datasett &datasett() { return m_datasett; }
    QString feil() const { return m_feil; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const DatasettFelt *felt(const QString &navn) const;
    bool erAvkrysning(int kolonne) const;
    bool iBruk(int rad, int kolonne) const;
    QString visningstekst(int kolonne, const QVariant &verdi) const;
    QString lesSql() const;
    bool lagreVentende();
    bool avvisSletting();
    // Saves an edit pending on another row and loads this one into the dataset.
    bool forbered(int rad);
    void fjernRad(int rad);
    void hentFraDatasett();

    QString m_forbindelse;
    QList<RedigerbarKolonne> m_kolonner;
    Sletting m_sletting;
    Datasett m_datasett;
    QString m_forelderfelt;
    int m_forelderId = 0;
    QString m_sql;
    QVariantMap m_verdier;
    bool m_avvisVedVentende = false;
    QString m_avvisningsmelding;
    // Lower-case names of the columns read, and the rows' values in that order.
    QStringList m_feltnavn;
    QList<QVariantList> m_rader;
    bool m_skrivebeskyttet = false;
    Radrettigheter m_rettigheter = Radrettigheter::alle();
    QString m_feil;
};
