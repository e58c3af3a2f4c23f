#pragma once

#include "shell/forsinketradvalg.h"
#include "shell/skjerm.h"
#include "shell/skjermkontekst.h"
#include "shell/tutvalg.h"
#include "shell/visvalg.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class Kolonnetitler;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;
class Rutenett;
class SqlBetingelse;
class Sporring;

// What every list (a "velger", "V..." codes, in the list pane) shares: a
// grid (dbgListe) over the list's query `sql` with a text over it when it
// is empty, the saved selections of the user's group (popUtvalg, items
// "popi" + Id), an optional search box (txtSok, applied with Enter, matched
// as a bound, case-insensitive substring), a refresh that keeps the record,
// and opening the record under the cursor in the module's form ("STS:Id=5")
// on a click, after the arrow keys have rested, and when the list is shown.
//
// The query text holds "<hvor>" (any case) where the condition goes; the
// condition is composed of the list's own parts (FinnFilterSQL) and the
// search text, every value bound.
class TskjVelgerBase : public QWidget, public Skjerm
{
    Q_OBJECT

public:
    TskjVelgerBase(SkjermKontekst &kontekst, const QString &skjemaNavn, QWidget *parent = nullptr);

    QString skjemaNavn() const { return m_skjemaNavn; }

    QString fokusKontroll() const override;
    void settFokus(const QString &kontroll, bool merkAlt) override;
    bool AktiverUtvalg(int utvalgId) override;
    bool settVelgerVerdi(const QString &kontroll, int verdi) override;

    Sporring &sql() const { return *m_sql; }
    Rutenett *liste() const { return m_liste; }
    QLineEdit *sokefelt() const { return m_sok; }
    QMenu *popUtvalg() const { return m_popUtvalg; }
    // The saved selections offered and the one applied (0 for none).
    const QList<TUtvalg> &utvalg() const { return m_utvalg; }
    int aktivtUtvalg() const { return m_aktivtUtvalg; }

    int antall() const;
    // The Id of the current row; 0 when there is none.
    int gjeldendeId() const;
    // Puts the cursor on the record. When the list does not hold it (yet),
    // the next re-read tries again before falling back to the first row.
    bool gaTilId(int id);
    // Puts the cursor on the record when the list holds it; nothing else.
    bool markerId(int id);

    // Composes the condition anew and re-reads the query, then goes to the
    // first row (search text, selections, the list's own choices).
    void SettFilterSQL();
    // Opens the current row's record in the module's form.
    void apneGjeldendeRad();
    // The arrow keys moved the cursor: the record opens once it has rested.
    void radFlyttet();
    // The wait is over (the timer's handler): opens the record if it rested.
    void apneVentendeRad();
    bool radVenter() const { return m_radvalg.venter(); }

    // Milliseconds for the row wait; a test hands in its own clock.
    using Klokke = std::function<qint64()>;
    void settKlokke(Klokke klokke) { m_klokke = std::move(klokke); }

protected:
    SkjermKontekst &kontekst() const { return m_kontekst; }

    struct Kolonne
    {
        QString felt;
        QString tittel;
        // The title carries the row count: "Navn - 12 funnet".
        bool medAntall = false;
    };

    // Set up by the subclass in its constructor.
    void settGrunnSql(const QString &sql) { m_grunnSql = sql; }
    void settKolonner(const QList<Kolonne> &kolonner);
    void settTomTekst(const QString &tekst);
    // The search box searches these columns; none hides the box.
    void settSokekolonner(const QStringList &kolonner);
    // The saved selections of s_Utvalg.Skjema ("KontaktVelger"); their
    // Utvalg names a page of `sider` (pgUtvalg).
    void settUtvalgSkjema(const QString &skjema, QStackedWidget *sider = nullptr);
    // An empty list opens its form empty ("S..:Id=0") when shown.
    void settApneTomtSkjema(bool apne) { m_apneTomtSkjema = apne; }
    // Where the subclass adds its own search controls, above the grid.
    QVBoxLayout *sokeomrade() const { return m_sokeomrade; }

    // The list's own conditions (rights, "vis kun aktive", choices).
    virtual void FinnFilterSQL(SqlBetingelse &betingelse) { Q_UNUSED(betingelse); }
    // How a row's record is opened (the contact list passes the owner).
    virtual VisValg valgForRad(int rad) const;
    // The list's read-only mode (its own add and remove entries).
    virtual void skrivebeskyttEkstra(bool kanRedigere) { Q_UNUSED(kanRedigere); }

    void OppdaterChange(Oppdatering hva) override;
    void Skrivebeskytt(bool kanRedigere) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void lastUtvalg();
    bool lesPaNytt(int beholdId);
    void oppdaterKolonner();
    QString skjemaKode() const;
    bool formenErBygget(const QString &kode) const;
    void apneRad(int rad);
    qint64 naaMs() const;

    SkjermKontekst &m_kontekst;
    QString m_skjemaNavn;
    QString m_grunnSql;
    QList<Kolonne> m_kolonner;
    QStringList m_sokekolonner;
    QString m_utvalgSkjema;
    QPointer<QStackedWidget> m_sider;
    bool m_apneTomtSkjema = false;

    Sporring *m_sql = nullptr;
    Kolonnetitler *m_titler = nullptr;
    Rutenett *m_liste = nullptr;
    QLineEdit *m_sok = nullptr;
    QLabel *m_sokEtikett = nullptr;
    QLabel *m_overskrift = nullptr;
    QToolButton *m_utvalgKnapp = nullptr;
    QMenu *m_popUtvalg = nullptr;
    QVBoxLayout *m_sokeomrade = nullptr;
    QTimer *m_radTimer = nullptr;

    QList<TUtvalg> m_utvalg;
    bool m_utvalgLastet = false;
    int m_aktivtUtvalg = 0;
    std::optional<int> m_onsketId;
    ForsinketRadvalg m_radvalg;
    Klokke m_klokke;
};
