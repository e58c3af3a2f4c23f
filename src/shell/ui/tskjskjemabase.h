#pragma once

#include "shell/radrettigheter.h"
#include "shell/skjerm.h"
#include "shell/skjermkontekst.h"

#include "database/datasettbeskrivelse.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

class Datasett;
class Feltbinding;
class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QTabWidget;
class QVBoxLayout;
class TskjVelgerBase;
struct DatasettFelt;
struct TSkjemaRec;

// What every form (a screen of one record, "S..." codes) shares: the title
// of the record shown (dlblSkjemaInfo), the record filter of its code
// ("Id=5"; "Id=0" or none opens it empty), the main dataset `sql` with its
// editors and the program's edit tracking, pages loaded when first shown,
// and the rights applied in one place: without Rediger every editor is
// read-only, the main dataset refuses to write and a click on a check box or
// choice box does nothing; add and remove buttons follow the Ny and Slett
// rights as well (rettigheter()).
class TskjSkjemaBase : public QWidget, public Skjerm
{
    Q_OBJECT

public:
    TskjSkjemaBase(SkjermKontekst &kontekst, const QString &skjemaNavn, QWidget *parent = nullptr);

    QString skjemaNavn() const { return m_skjemaNavn; }

    QStringList filterKolonner() const override;
    void settPostFilter(const Postfilter &filter) override;
    Postfilter postFilter() const override { return m_filter; }
    QString infoTittel() const override;
    QString fokusKontroll() const override;
    void settFokus(const QString &kontroll, bool merkAlt) override;
    bool ByttFlipp(const QString &sidekontroll, int side) override;

    // The print command's hook: a form that can be printed says so and
    // prints itself.
    bool kanSkriveUt() const override { return false; }
    virtual void skrivUt() {}

    // The main dataset, nullptr before the subclass made it.
    Datasett *sql() const { return m_sql; }
    // The Id of the record shown; 0 when none.
    int gjeldendeId() const;
    // The write right was missing at the last refresh.
    bool skrivebeskyttet() const { return m_skrivebeskyttet; }
    // What the rights of the last refresh allow on the rows the form lists.
    const Radrettigheter &rettigheter() const { return m_rettigheter; }
    // Pages loaded since the last refresh (for the on-demand loading).
    bool sideLastet(QTabWidget *sider, int side) const;

signals:
    // "Lag bokmerke" on the form: the main window bookmarks the form shown.
    void bokmerkeOnsket();

protected:
    SkjermKontekst &kontekst() const { return m_kontekst; }
    // A "Lag bokmerke" button beside the title.
    void visBokmerkeknapp();

    // The main dataset on one table, keyed by Id, followed by the program's
    // edit tracking; its editors are bound through binding(), which takes
    // the text widths from the fields.
    Datasett *lagDatasett(const Datasettbeskrivelse &beskrivelse);
    // Another dataset of the screen, also followed by the edit tracking;
    // its saves are guarded and recorded (SkjermKontekst::forberedLagring).
    void sporDatasett(Datasett *datasett);
    Feltbinding &binding() const { return *m_binding; }

    // Where the subclass puts its controls, below the title.
    QVBoxLayout *innhold() const { return m_innhold; }
    void settTittel(const QString &tittel);
    // Buttons that change the record: disabled without the edit right, an
    // add button also without Ny, a remove button without Slett.
    enum class Knapperett { Endre, LeggTil, Slette };
    void leggTilEndringsknapp(QAbstractButton *knapp, Knapperett rett = Knapperett::Endre);
    // A page control: ByttFlipp finds it by name, and a page is loaded
    // (lastSide) only when it is first shown after a refresh.
    void registrerSider(QTabWidget *sider);
    // Saves the pending edit and shows this module's list on the record shown,
    // so the list shows what was just changed.
    void visTilhorendeVelger();

    // Refresh steps for the subclass: read what else the screen shows (the
    // main row is read before), then show it; a page when it is shown.
    virtual void lesData(Oppdatering hva) { Q_UNUSED(hva); }
    virtual void visData() {}
    virtual void lastSide(QTabWidget *sider, int side) { Q_UNUSED(sider); Q_UNUSED(side); }
    // What the read-only mode covers beyond the editors (grid models ...).
    virtual void skrivebeskyttEkstra(bool kanRedigere) { Q_UNUSED(kanRedigere); }

    void OppdaterChange(Oppdatering hva) override;
    void Skrivebeskytt(bool kanRedigere) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    // This module's list: its registry entry, and the screen once created.
    const TSkjemaRec *tilhorendeVelgerPost() const;
    TskjVelgerBase *tilhorendeVelger() const;
    void lesHovedrad();
    void lastViseSide(QTabWidget *sider);
    bool knappTillatt(Knapperett rett) const;

    SkjermKontekst &m_kontekst;
    QString m_skjemaNavn;
    Postfilter m_filter;
    Datasett *m_sql = nullptr;
    Feltbinding *m_binding = nullptr;
    QLabel *m_tittel = nullptr;
    QHBoxLayout *m_tittellinje = nullptr;
    QVBoxLayout *m_innhold = nullptr;
    QList<std::pair<QPointer<QAbstractButton>, Knapperett>> m_endringsknapper;
    QList<QPointer<QTabWidget>> m_sider;
    QSet<QPair<QTabWidget *, int>> m_lastedeSider;
    QPointer<QWidget> m_fokus;
    bool m_skrivebeskyttet = false;
    Radrettigheter m_rettigheter = Radrettigheter::alle();
};
