#pragma once

#include "shell/ui/tskjskjemabase.h"

#include "foundation/postregister.h"

#include <QHash>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class RedigerbarModell;
class Rutenett;

// The contact form ("SKO"): one person or organisation with its
// information page (labels follow the kind), relations and group
// memberships; "Registrert som personal" makes it a staff member and "Vis
// personal" opens that. Pages built elsewhere (the journal) are added with
// leggTilSide and shown only for contacts that are not participants.
class TskjKontakt : public TskjSkjemaBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjKontakt"); }
    // The rows the relations grid and the groups grid edit.
    static Datasettbeskrivelse relasjonsdatasett();
    static Datasettbeskrivelse gruppedatasett();

    // Pages of pgKontakt.
    enum Side { Informasjon = 0, Relasjoner = 1, Grupper = 2 };

    explicit TskjKontakt(SkjermKontekst &kontekst, QWidget *parent = nullptr);

    // The contact a page added with leggTilSide shows.
    struct VistKontakt
    {
        int kontaktId = 0;
        bool erPerson = true;
        int firmaId = 0;  // a person's organisation; an organisation itself
        QString navn;     // "Etternavn, Fornavn", or the organisation's name
    };
    // A page built elsewhere: shown after the form's own pages for a saved
    // contact that is not a participant, told which contact to show when
    // it is shown, and told at every refresh whether the form may be edited.
    struct Sidetillegg
    {
        QWidget *widget = nullptr;
        QString tekst;
        std::function<void(const VistKontakt &kontakt)> visKontakt;
        std::function<void(bool kanRedigere)> settSkrivbar;
    };
    void leggTilSide(const Sidetillegg &tillegg);
    bool sideVises(QWidget *side) const;

    // The picture file chooser; a test hands in its own.
    using Bildevelger = std::function<QString()>;
    void settBildevelger(Bildevelger velger) { m_bildevelger = std::move(velger); }

    int deltakerId() const { return m_deltakerId; }
    bool erPerson() const;
    // The contact's name as lists show it.
    QString kontaktnavn() const;

    QTabWidget *sider() const { return m_sider; }
    QLineEdit *felt(const QString &kolonne) const { return m_felter.value(kolonne); }
    QLabel *etikett(const QString &kolonne) const { return m_etiketter.value(kolonne); }
    QLineEdit *fodtFelt() const { return m_fodt; }
    QLineEdit *postNrFelt() const { return m_postNr; }
    QComboBox *poststedValg() const { return m_poststeder; }
    QComboBox *kjonnValg() const { return m_kjonn; }
    QComboBox *landValg() const { return m_land; }
    QCheckBox *personalBoks() const { return m_personal; }
    QCheckBox *aktivBoks() const { return m_aktiv; }
    QPushButton *visPersonalKnapp() const { return m_visPersonal; }
    QToolButton *kontakttypeKnapp() const { return m_kontakttype; }
    QPushButton *tilknyttetKnapp() const { return m_tilknyttet; }
    QLabel *bilde() const { return m_bilde; }
    RedigerbarModell &relasjoner() const { return *m_relasjoner; }
    RedigerbarModell &grupper() const { return *m_grupper; }
    Rutenett *relasjonsnett() const { return m_relasjonsnett; }
    Rutenett *gruppenett() const { return m_gruppenett; }
    QComboBox *gruppeValg() const { return m_gruppeValg; }
    QPushButton *leggTilPersonKnapp() const { return m_leggTilPerson; }
    QPushButton *fjernPersonKnapp() const { return m_fjernPerson; }
    QPushButton *leggTilGruppeKnapp() const { return m_leggTilGruppe; }
    QPushButton *fjernGruppeKnapp() const { return m_fjernGruppe; }
    // The personal-number field is shown in red now.
    bool personNrRod() const;

    // The commands of the form, as the buttons and menus run them.
    void registrerSomPersonal();
    void visPersonal();
    void byttAktiv();
    void endreKontakttype(bool person);
    void leggTilBilde();
    bool leggTilBildeFra(const QString &fil);
    void fjernBilde();
    void leggTilPerson();
    void fjernPerson();
    void leggTilGruppe();
    void fjernGruppe();
    void velgPoststed(int indeks);

protected:
    void lesData(Oppdatering hva) override;
    void visData() override;
    void lastSide(QTabWidget *sider, int side) override;
    void skrivebeskyttEkstra(bool kanRedigere) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void visTillegg();
    QWidget *byggInformasjon();
    QWidget *byggRelasjoner();
    QWidget *byggGrupper();
    QLineEdit *leggTilFelt(const QString &kolonne, const QString &objektnavn);
    void visKontaktsort();
    void visPersonNrFarge();
    void visFodt();
    void visPostNr();
    void visValg();
    void visBilde();
    void visTittel();
    void oppdaterKnapper();
    void fodtEndret();
    void personNrForlatt();
    void postNrForlatt();
    bool lagreNaa();
    const Postregister &postregister();
    void lesRelasjoner();
    void lesGrupper();
    void lesGruppevalg();
    void lesLand();

    QTabWidget *m_sider = nullptr;
    QList<Sidetillegg> m_tillegg;
    QHash<QString, QLineEdit *> m_felter;
    QHash<QString, QLabel *> m_etiketter;
    QLineEdit *m_fodt = nullptr;
    QLineEdit *m_postNr = nullptr;
    QComboBox *m_poststeder = nullptr;
    QComboBox *m_kjonn = nullptr;
    QComboBox *m_land = nullptr;
    QCheckBox *m_personal = nullptr;
    QCheckBox *m_aktiv = nullptr;
    QPushButton *m_visPersonal = nullptr;
    QToolButton *m_kontakttype = nullptr;
    QPushButton *m_tilknyttet = nullptr;
    QLabel *m_bilde = nullptr;
    QToolButton *m_bildeKnapp = nullptr;
    QAction *m_leggTilBilde = nullptr;
    QAction *m_fjernBilde = nullptr;
    RedigerbarModell *m_relasjoner = nullptr;
    RedigerbarModell *m_grupper = nullptr;
    Rutenett *m_relasjonsnett = nullptr;
    Rutenett *m_gruppenett = nullptr;
    QLabel *m_relasjonsantall = nullptr;
    QComboBox *m_gruppeValg = nullptr;
    QPushButton *m_leggTilPerson = nullptr;
    QPushButton *m_fjernPerson = nullptr;
    QPushButton *m_leggTilGruppe = nullptr;
    QPushButton *m_fjernGruppe = nullptr;

    Bildevelger m_bildevelger;
    Postregister m_egetPostregister;
    bool m_postregisterLest = false;
    bool m_landLest = false;
    int m_deltakerId = 0;
    int m_tilknyttetId = 0;
};
