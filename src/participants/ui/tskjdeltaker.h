#pragma once

#include "participants/deltakersider.h"
#include "shell/ui/tskjskjemabase.h"

#include <QDate>
#include <QHash>

#include <functional>

class Personaloversiktpanel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RedigerbarModell;
class Radside;
class Rutenett;
class Sporring;

// The participant record ("SDT", skjDeltaker): the header with name and
// age, and the pages "Informasjon" (person, responsible staff, overview),
// "Bakgrunn && utdannelse", "Tilpasning && Diagnose" and "Hendelseslogg",
// shown by the rights of the module. The pages of other parts of the
// record are added with leggTilSide.
class TskjDeltaker : public TskjSkjemaBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjDeltaker"); }
    // The participant row the form edits.
    static Datasettbeskrivelse datasettbeskrivelse();

    explicit TskjDeltaker(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    // A page built elsewhere: shown in its place among the pages when the
    // rights allow it, told which participant to show when it is shown, and
    // given the screen's rights on rows at every refresh.
    struct Sidetillegg
    {
        DeltakerSide side = DeltakerSide::Informasjon;
        QWidget *widget = nullptr;
        std::function<void(int deltakerId)> visDeltaker;
        std::function<void(const Radrettigheter &rettigheter)> settRettigheter;
    };
    void leggTilSide(const Sidetillegg &tillegg);

    // The participant shown: id, person and "Etternavn, Fornavn".
    int deltakerId() const { return gjeldendeId(); }
    int kontaktId() const { return m_kontaktId; }
    QString deltakerNavn() const { return m_navn; }

    QTabWidget *sider() const { return m_sider; }
    // The page is among the tabs and shown by the rights.
    bool sideVises(DeltakerSide side) const;
    QWidget *side(DeltakerSide side) const { return m_sidewidgets.value(int(side)); }

    // The day the age and the overview go by (tests set it).
    void settIdag(const QDate &idag) { m_idag = idag; }
    QDate idag() const { return m_idag.isValid() ? m_idag : QDate::currentDate(); }

    Personaloversiktpanel *oversikt() const { return m_oversikt; }
    Sporring &ansvarlige() const { return *m_ansvarlige; }
    Sporring &hendelser() const { return *m_hendelser; }
    Radside *bakgrunn() const { return m_bakgrunn; }
    Radside *diagnoser() const { return m_diagnoser; }
    Rutenett *ansvarligListe() const { return m_ansvarligListe; }
    QPushButton *nyAnsvarligKnapp() const { return m_nyAnsvarlig; }
    QPushButton *slettAnsvarligKnapp() const { return m_slettAnsvarlig; }
    QPushButton *redigerKontaktKnapp() const { return m_redigerKontakt; }
    QCheckBox *aktivBoks() const { return m_aktiv; }
    QString personalia(const QString &felt) const;

    // The buttons' actions.
    void nyAnsvarlig();
    void slettAnsvarlig();
    void nyBakgrunn();
    void slettBakgrunn();
    void nyDiagnose();
    void slettDiagnose();
    void redigerKontakt();

signals:
    // Another participant (or none) is shown.
    void deltakerEndret(int deltakerId);

protected:
    void lesData(Oppdatering hva) override;
    void visData() override;
    void lastSide(QTabWidget *sider, int side) override;
    void skrivebeskyttEkstra(bool kanRedigere) override;

public:
    // The main window's "Skriv ut" prints what the journal page has selected.
    void settUtskrift(std::function<void()> utskrift) { m_utskrift = std::move(utskrift); }
    bool kanSkriveUt() const override { return bool(m_utskrift); }
    void skrivUt() override
    {
        if (m_utskrift)
            m_utskrift();
    }

private:
    std::function<void()> m_utskrift;
    QWidget *lagInformasjon();
    QWidget *lagHendelseslogg();
    void leggTilFane(DeltakerSide side, QWidget *widget);
    void lastSide(DeltakerSide side);
    void visSider();
    void lesPerson();
    void lesAnsvarlige();
    void lesOversikt();
    void visDato();
    void datoEndret();
    void oppdaterKnapper();
    void apneKontakt(int kontaktId);

    QTabWidget *m_sider = nullptr;
    QHash<int, QWidget *> m_sidewidgets;
    QList<Sidetillegg> m_tillegg;
    QHash<QString, QLabel *> m_personalia;
    QLabel *m_navnefelt = nullptr;
    QLineEdit *m_ansattNr = nullptr;
    QLineEdit *m_dato = nullptr;
    QCheckBox *m_aktiv = nullptr;
    QPushButton *m_redigerKontakt = nullptr;
    Rutenett *m_ansvarligListe = nullptr;
    QPushButton *m_nyAnsvarlig = nullptr;
    QPushButton *m_slettAnsvarlig = nullptr;
    Sporring *m_ansvarlige = nullptr;
    Personaloversiktpanel *m_oversikt = nullptr;
    Radside *m_bakgrunn = nullptr;
    Radside *m_diagnoser = nullptr;
    Sporring *m_hendelser = nullptr;
    RedigerbarModell *m_bakgrunnModell = nullptr;
    RedigerbarModell *m_diagnoseModell = nullptr;

    int m_kontaktId = 0;
    // The person query failed: the name field shows no "no link" text.
    bool m_personFeil = false;
    QString m_navn;
    QString m_fornavn;
    QString m_etternavn;
    QDate m_fodt;
    QDate m_idag;
    int m_visteDeltaker = -1;
    // The page the base just loaded, so the tab switch does not load it twice.
    int m_nettoLastet = -1;
};
