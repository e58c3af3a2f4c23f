#pragma once

#include "participants/loggeier.h"
#include "participants/logglistemodell.h"
#include "participants/loggforing.h"
#include "participants/loggnotat.h"
#include "participants/loggvedlegg.h"

#include "shell/radrettigheter.h"
#include "shell/skjermkontekst.h"

#include <QTextDocument>
#include <QWidget>

#include <functional>
#include <memory>


class Notatredigering;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;
class Rutenett;

// The page "Loggføring" of the participant form and of the contact form:
// the journal list, the selected entry's note and its attachment bar, and
// the buttons "Ny logg", "Nytt skjema" and "Kopi av" (participants only),
// "Slett logg", "Lås"/"Lås opp" and "Vedlegg". A locked entry of another
// user shows its row but neither text nor attachments. The writes go
// through the journal logic; questions through the context's message
// service; choices of template, agreement and files through replaceable
// functions (the desktop's dialogs unless a test sets its own).
//
// The grid's cells are edited in place (Logglistemodell), under the bands
// "Informasjon", "Tidsforbruk" and "Reise" on the participant's page; its
// edits go to the main window's save and undo. The title field beside the
// note and the grid's "Tittel" are one value: a change in either shows in
// the other.
class Loggside : public QWidget
{
    Q_OBJECT

public:
    Loggside(SkjermKontekst &kontekst, Loggeier::Slag slag, QWidget *parent = nullptr);
    ~Loggside() override;

    // Shows the journal of `eier` (FriskOppLogg); the note pending is saved first.
    void visEier(const Loggeier &eier);
    void friskOpp();
    // Without endre the note and grid are read-only and every button that
    // writes is disabled; attachments still open.
    void settRettigheter(const Radrettigheter &rettigheter);

    int valgtLogg() const;
    QList<int> valgteLogger() const;
    bool velgLogg(int loggId);

    // The buttons' actions.
    void nyLogg();
    void nyttSkjema();
    void kopier();
    void slettLogg();
    void settLast(bool last);
    // "Skriv ut" (participant) and "Forhåndsvisning" (contact): the selected
    // entry in its letterhead, through the print routine and its guards.
    void skrivUt();
    void velgVedlegg();
    void leggTilVedlegg(const QStringList &filer);
    void apneVedlegg(int vedleggId);
    void fjernVedlegg(int vedleggId);
    // Writes the note when changed; false when it was not written as it stands.
    bool lagreNotat();
    // "Eksport til Excel": the grid to `fil`; "" or a message.
    QString eksporter(const QString &fil) const;

    // Choices a test replaces.
    void settFilvalg(std::function<QStringList()> valg) { m_filvalg = std::move(valg); }
    void settMalvalg(std::function<int(int deltakerId)> valg) { m_malvalg = std::move(valg); }
    void settAvtalevalg(std::function<int(int deltakerId)> valg) { m_avtalevalg = std::move(valg); }
    void settFilApner(FilApner::Apner apner) { m_apner = std::move(apner); }

    Rutenett *rutenett() const { return m_rutenett; }
    Logglistemodell &liste() const { return *m_liste; }
    Notatredigering *notat() const { return m_notat; }
    QLabel *bunntekst() const { return m_bunntekst; }
    QLineEdit *tittel() const { return m_tittel; }
    QList<QToolButton *> vedleggsknapper() const;
    QPushButton *knapp(const QString &objektnavn) const;
    bool notatVises() const;

signals:
    // "OED:Id=" of a new form, once the document editor is there.
    void apneDokument(int loggId);

protected:
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void byggSkjema();
    void visValgt();
    void visTom(const QString &tekst, bool fet);
    void fyllVedlegg();
    void oppdaterKnapper();
    void skjulKolonner();
    void byggRutenett(QWidget *forelder);
    // The title field shows the grid's title of the entry shown.
    void visTittel();
    void endreTittel();
    Loggforing loggforing() const;
    Loggvedlegg vedlegg() const;
    bool lagreForHandling();

    SkjermKontekst &m_kontekst;
    Loggeier::Slag m_slag;
    Loggeier m_eier;
    Radrettigheter m_rettigheter = Radrettigheter::alle();
    bool m_sperret = false;
    int m_vistLogg = 0;
    bool m_fyller = false;

    std::unique_ptr<Loggforing> m_forer;
    std::unique_ptr<Loggnotat> m_notatLogikk;
    QTextDocument m_tomtDokument;
    Logglistemodell *m_liste = nullptr;
    Rutenett *m_rutenett = nullptr;
    Notatredigering *m_notat = nullptr;
    QLabel *m_bunntekst = nullptr;
    QStackedWidget *m_bunn = nullptr;
    QWidget *m_vedleggslinje = nullptr;
    QLineEdit *m_tittel = nullptr;
    // Saves the note a moment after the last keystroke.
    QTimer *m_lagring = nullptr;
    QHBoxLayout *m_vedleggsknapper = nullptr;
    QPushButton *m_ny = nullptr;
    QPushButton *m_nyttSkjema = nullptr;
    QPushButton *m_kopi = nullptr;
    QPushButton *m_slett = nullptr;
    QPushButton *m_las = nullptr;
    QPushButton *m_skrivUt = nullptr;
    QPushButton *m_vedlegg = nullptr;

    std::function<QStringList()> m_filvalg;
    std::function<int(int)> m_malvalg;
    std::function<int(int)> m_avtalevalg;
    FilApner::Apner m_apner;
};
