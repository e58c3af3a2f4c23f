#pragma once

#include "participants/avtalehistorikk.h"
#include "participants/bistandsbedrifter.h"
#include "participants/ttiltakinfo.h"

#include "shell/oppslagtjeneste.h"
#include "shell/radrettigheter.h"
#include "shell/skjermkontekst.h"

#include <QWidget>

#include <functional>
#include <optional>

class Avtaleliste;
class Avtaleredigering;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class RedigerbarModell;
class Rutenett;

// The agreement page ("Tiltaksordning") of the participant form: the
// participant's agreements with status, duration, hours per week and
// position share; the selected agreement's fields, each saved when it is
// left (the main fields with a history line); its assisting companies;
// "Ny tiltaksordning" (with the offer to copy from an earlier agreement) and
// "Slett tiltaksordning". The form's rights on rows decide what may be
// changed, added and removed. Lookups go through the context's lookup
// service, questions through its message service.
class AvtaleSide : public QWidget
{
    Q_OBJECT

public:
    AvtaleSide(SkjermKontekst &kontekst, QWidget *parent = nullptr);
    ~AvtaleSide() override;

    // Shows the participant's agreements, keeping the selected one when it is still there.
    void visDeltaker(int deltakerId);
    // The form's rights: without endre every field is read-only; the add
    // buttons and nyAvtale()/nyBistand() need leggTil, the remove buttons and
    // slettAvtale()/slettBistand() slette. All rights until told otherwise.
    void settRettigheter(const Radrettigheter &rettigheter);

    int deltakerId() const { return m_deltakerId; }
    int valgtAvtale() const;
    bool velgAvtale(int avtaleId);

    // "Ny tiltaksordning" and "Slett tiltaksordning".
    void nyAvtale();
    void slettAvtale();
    // The assisting companies' add and remove buttons (Insert in the grid
    // adds too). A new row is written at once; the other edits of the grid
    // wait in its dataset, which the main window's save and undo follow.
    void nyBistand();
    void slettBistand();
    // Chooses the row's contact person or responsible through the lookup
    // (Enter or a double click on the cell); false when nothing was chosen.
    bool velgBistandKontakt(int rad, Bistandsbedrifter::Kolonne kolonne);

    // Sets a date field as if typed ("dd.mm.yyyy", empty clears); false when refused.
    bool settDato(const QString &felt, const QString &tekst);

    // The copy dialog; a test hands in its own answer.
    using Kopivalg = std::function<std::optional<QList<TTiltakInfo>>(int deltakerId)>;
    void settKopivalg(Kopivalg valg) { m_kopivalg = std::move(valg); }

    Avtaleliste &avtaler() const { return *m_avtaler; }
    RedigerbarModell &bistand() const { return *m_bistand; }
    Rutenett *bistandrutenett() const { return m_bistandRutenett; }
    Rutenett *avtalerutenett() const { return m_rutenett; }
    QLineEdit *navnefelt(const QString &kolonne) const;

signals:
    // Something of the participant's agreements was written.
    void endret();

private:
    struct Navnefelt
    {
        QString kolonne;
        QString etikett;
        OppslagModus modus;
        QLineEdit *felt = nullptr;
    };
    struct Valgfelt
    {
        QString kolonne;
        QString etikett;
        QComboBox *boks = nullptr;
        bool historikk = false;
    };

    void byggSkjema();
    void lesAvtaler(int behold);
    void visValgt();
    void fyllValg();
    QString navnFor(const Navnefelt &n, int id) const;
    void slaOpp(Navnefelt &n);
    // The label's link: the person or contact of the field, as a jump.
    void apnePerson(const Navnefelt &n);
    void tomNavn(Navnefelt &n);
    void valgEndret(Valgfelt &v);
    bool lagre(const QString &felt, const QVariant &verdi, const std::optional<QString> &historikk = std::nullopt);
    AvtaleHistorikk::Kilde kilde() const;
    void oppdaterKnapper();
    bool eventFilter(QObject *objekt, QEvent *event) override;

    SkjermKontekst &m_kontekst;
    int m_deltakerId = 0;
    QString m_deltakerNavn;
    Radrettigheter m_rettigheter = Radrettigheter::alle();
    bool m_viser = false;
    Kopivalg m_kopivalg;

    Avtaleliste *m_avtaler = nullptr;
    Avtaleredigering *m_redigering = nullptr;
    RedigerbarModell *m_bistand = nullptr;
    Rutenett *m_rutenett = nullptr;
    Rutenett *m_bistandRutenett = nullptr;
    QLabel *m_antall = nullptr;
    QPushButton *m_ny = nullptr;
    QPushButton *m_slett = nullptr;
    QPushButton *m_nyBistand = nullptr;
    QPushButton *m_slettBistand = nullptr;
    QComboBox *m_ordning = nullptr;
    QLineEdit *m_fra = nullptr;
    QLineEdit *m_til = nullptr;
    QPlainTextEdit *m_formal = nullptr;
    QLineEdit *m_kommentar = nullptr;
    QLineEdit *m_oppgaver = nullptr;
    QList<Navnefelt> m_navn;
    QList<Valgfelt> m_valg;
};
