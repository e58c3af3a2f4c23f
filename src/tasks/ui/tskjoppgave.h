#pragma once

#include "tasks/oppgave.h"
#include "tasks/oppgavebehandling.h"
#include "tasks/oppgavemottakere.h"

#include "participants/loggforing.h"
#include "participants/loggnotat.h"
#include "participants/loggvedlegg.h"

#include "shell/ui/tskjskjemabase.h"

#include <QTextDocument>

#include <functional>
#include <memory>
#include <optional>

class Dokumentredigering;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;
class TskjOppgaveVelger;

// The task form ("SOP", "Oppgave - <tittel>"): title, person and
// organisation (lookups on leaving a changed field or Enter, Ctrl+Del
// clears, a jump button each), sender, recipient (choosing another user
// hands the task over), direction, kind, due date, the status buttons
// "Lest", "Viktig" and "Utført", the text in the note editor, the
// attachment bar, the history and "Kopier til". Without the write right it
// is read-only; another owner's private task shows no text, attachments or
// history. The writes go through the task logic; choices of files and
// copy recipients through replaceable functions (dialogs unless a test
// sets its own).
class TskjOppgave : public TskjSkjemaBase
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjOppgave"); }
    static Datasettbeskrivelse datasettbeskrivelse();

    explicit TskjOppgave(SkjermKontekst &kontekst, QWidget *parent = nullptr);
    ~TskjOppgave() override;

    // The task shown (nullopt when none).
    const std::optional<Oppgave> &oppgave() const { return m_oppgave; }

    // The buttons' and fields' actions.
    void settStatus(Oppgavebehandling::Status status, bool verdi);
    void overlatTil(int brukerId);
    void velgPerson();
    void velgFirma();
    void fjernPerson();
    void fjernFirma();
    void kopier();
    void leggTilVedlegg(const QStringList &filer);
    void fjernVedlegg(int vedleggId);
    bool lagreNotat();

    using Kopivalg = std::function<std::optional<QList<Oppgavemottakere::Mottaker>>(
        const QList<Oppgavemottakere::Mottaker> &)>;
    void settKopivalg(Kopivalg valg) { m_kopivalg = std::move(valg); }
    void settFilvalg(std::function<QStringList()> valg) { m_filvalg = std::move(valg); }

    QLineEdit *personfelt() const { return m_person; }
    QLineEdit *firmafelt() const { return m_firma; }
    QLineEdit *avsenderfelt() const { return m_fra; }
    QComboBox *mottakerfelt() const { return m_til; }
    QPushButton *knapp(const QString &objektnavn) const;
    QToolButton *personhopp() const { return m_personHopp; }
    QToolButton *firmahopp() const { return m_firmaHopp; }
    Dokumentredigering *notat() const { return m_notat; }
    bool notatVises() const;
    QPlainTextEdit *historikk() const { return m_historikk; }
    QList<QToolButton *> vedleggsknapper() const;

protected:
    void lesData(Oppdatering hva) override;
    void visData() override;
    void skrivebeskyttEkstra(bool kanRedigere) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void bygg();
    void oppdaterTilstand();
    void fyllVedlegg();
    void fyllMottakere();
    void settValg(const QString &kolonne, int verdi);
    // Saves the pending edit and the note before a write that bypasses them.
    bool lagreForHandling();
    // After a write: the form reads the task again, the list follows.
    void lesIgjen(bool listeFraStart = false);
    TskjOppgaveVelger *velger() const;
    Oppgavebehandling behandling() const;
    Loggvedlegg vedlegg() const;
    int id() const;

    std::optional<Oppgave> m_oppgave;
    bool m_fyller = false;
    std::unique_ptr<Loggforing> m_forer;
    std::unique_ptr<Loggnotat> m_notatLogikk;
    QTextDocument m_tomtDokument;

    QLineEdit *m_tittel = nullptr;
    QLineEdit *m_person = nullptr;
    QLineEdit *m_firma = nullptr;
    QLineEdit *m_fra = nullptr;
    QToolButton *m_personHopp = nullptr;
    QToolButton *m_firmaHopp = nullptr;
    QComboBox *m_til = nullptr;
    QComboBox *m_retning = nullptr;
    QComboBox *m_type = nullptr;
    QDateEdit *m_frist = nullptr;
    QPushButton *m_lest = nullptr;
    QPushButton *m_viktig = nullptr;
    QPushButton *m_utfort = nullptr;
    QPushButton *m_kopier = nullptr;
    QPushButton *m_vedlegg = nullptr;
    QWidget *m_vedleggslinje = nullptr;
    QHBoxLayout *m_vedleggsknapper = nullptr;
    QStackedWidget *m_bunn = nullptr;
    Dokumentredigering *m_notat = nullptr;
    QLabel *m_sperret = nullptr;
    QPlainTextEdit *m_historikk = nullptr;
    QTimer *m_lagring = nullptr;

    Kopivalg m_kopivalg;
    std::function<QStringList()> m_filvalg;
};
