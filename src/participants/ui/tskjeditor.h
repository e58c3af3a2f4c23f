#pragma once

#include "participants/loggforing.h"
#include "participants/loggnotat.h"

#include "shell/skjerm.h"
#include "shell/skjermkontekst.h"

#include <QPointer>
#include <QTextDocument>
#include <QWidget>

#include <functional>
#include <memory>

class Dokumentmeny;
class QAction;
class Dokumentredigering;
class QScrollArea;
class QSlider;
class QStackedWidget;
class Sidevisning;
class Stavekontroll;
class Stavemarkering;
class Stavetjeneste;
class QLabel;
class Redigeringskommandoer;
class QPushButton;
class QToolButton;

// The document editor ("OED:Id=" + a journal entry): the entry's note on a
// page, with the heading naming whose entry it is, the word count, the
// protection of forms ("Skrivebeskyttelse"), the editing commands,
// "Lagre og lukk" and "Lagre til eksternt dokument". The navigator only opens it on an entry the
// user may see (Posttilgang). The note is read and written through
// Loggnotat, so a note changed on another workstation meanwhile is kept and
// the user's text saved as a copy. A note of an older document shows its
// text read-only until "Gjør redigerbar"; any other note not in our format
// stays read-only. The pending text is saved when the screen is left.
class TskjEditor : public QWidget, public Skjerm
{
    Q_OBJECT

public:
    static QString navn() { return QStringLiteral("skjEditor"); }

    explicit TskjEditor(SkjermKontekst &kontekst, QWidget *parent = nullptr);
    ~TskjEditor() override;

    QStringList filterKolonner() const override { return {QStringLiteral("Id")}; }
    void settPostFilter(const Postfilter &filter) override;
    Postfilter postFilter() const override;
    QString infoTittel() const override { return m_tittel; }
    QString fokusKontroll() const override;
    void settFokus(const QString &kontroll, bool merkAlt) override;

    int loggId() const { return m_loggId; }
    // Writes the note when changed; false when the text was not written as
    // it stands (refused; or kept as a copy because of a conflict).
    bool lagre();
    // "Skriv ut" (false) and "Forhåndsvisning" (true).
    void visUtskrift(bool medTopptekst);
    // "Lagre og lukk": saves, then back to where the user came from.
    void lagreOgLukk();
    void settBeskyttet(bool beskyttet);
    bool beskyttet() const { return m_beskyttet; }
    // "Gjør redigerbar" on an older document.
    void gjorRedigerbar();
    // "Lagre til eksternt dokument" to `fil`, in the kind its ending names
    // (ours, ODF, HTML, PDF); "" or the message shown.
    QString lagreEksternt(const QString &fil);
    // "&Åpne eksternt dokument": the file (ours, HTML, Markdown, text, RTF)
    // takes the place of the entry's text, to be saved like any edit; "" or
    // the message shown.
    QString apneEksternt(const QString &fil);

    // The save dialog's choice; a test sets its own.
    void settFilvalg(std::function<QString()> valg) { m_filvalg = std::move(valg); }
    void settApnevalg(std::function<QString()> valg) { m_apnevalg = std::move(valg); }

    Dokumentredigering *redigering() const { return m_redigering; }
    // The spelling check of the entry shown; nullptr without the dictionary
    // or for a text that cannot be edited.
    Stavekontroll *stavekontroll() const { return m_stavekontroll.get(); }
    Redigeringskommandoer *kommandoer() const { return m_kommandoer; }
    Dokumentmeny *meny() const { return m_meny; }
    // "Automatisk stavekontroll" and "Autokorriger feilstavede ord", kept
    // per user in the program's settings.
    QAction *automatiskStavekontroll() const { return m_automatisk; }
    QAction *autokorrigering() const { return m_autokorriger; }
    // The zoom slider's position (Zoomtrinn): 100 % edits the text, any
    // other shows the pages as they print at that scale.
    void settZoom(int posisjon);
    QSlider *zoom() const { return m_zoom; }
    QLabel *zoometikett() const { return m_zoometikett; }
    Sidevisning *sider() const { return m_sider; }
    QLabel *overskrift() const { return m_overskrift; }
    QLabel *ordtelling() const { return m_ord; }
    QLabel *eldreFormat() const { return m_eldreTekst; }
    QToolButton *beskyttelsesknapp() const { return m_beskyttelse; }
    QPushButton *knapp(const QString &objektnavn) const;

protected:
    void OppdaterChange(Oppdatering hva) override;
    void Skrivebeskytt(bool kanRedigere) override;
    void hideEvent(QHideEvent *event) override;

private:
    void bygg();
    void visDokument();
    void kobleStavekontroll(QTextDocument &dokument);
    void fjernStavekontroll();
    void visOrd();
    void byggStavevalg();
    void lagreStavevalg();
    void oppdaterTilstand();

    SkjermKontekst &m_kontekst;
    int m_loggId = 0;
    bool m_beskyttet = false;
    bool m_kanRedigere = false;
    QString m_tittel;
    std::unique_ptr<Loggforing> m_forer;
    std::unique_ptr<Loggnotat> m_notat;
    QTextDocument m_tomt;
    std::function<QString()> m_filvalg;
    std::function<QString()> m_apnevalg;

    QLabel *m_overskrift = nullptr;
    QToolButton *m_beskyttelse = nullptr;
    QPushButton *m_lagreOgLukk = nullptr;
    QPushButton *m_skrivUt = nullptr;
    QPushButton *m_forhandsvisning = nullptr;
    QPushButton *m_eksternt = nullptr;
    QPushButton *m_apneEksternt = nullptr;
    QWidget *m_eldrePanel = nullptr;
    QLabel *m_eldreTekst = nullptr;
    QPushButton *m_gjorRedigerbar = nullptr;
    Dokumentredigering *m_redigering = nullptr;
    // The dictionary is loaded the first time an entry is shown and kept
    // while the screen lives; each document gets its own check, and the
    // underlining is the document's child.
    std::unique_ptr<Stavetjeneste> m_stavetjeneste;
    std::unique_ptr<Stavekontroll> m_stavekontroll;
    QPointer<Stavemarkering> m_stavemarkering;
    Redigeringskommandoer *m_kommandoer = nullptr;
    Dokumentmeny *m_meny = nullptr;
    QStackedWidget *m_visninger = nullptr;
    QScrollArea *m_siderRull = nullptr;
    Sidevisning *m_sider = nullptr;
    QSlider *m_zoom = nullptr;
    QLabel *m_zoometikett = nullptr;
    QAction *m_automatisk = nullptr;
    QAction *m_autokorriger = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_ord = nullptr;
};
