#pragma once

#include "reports/rapportkatalog.h"
#include "reports/rapportrader.h"

#include "shell/skjerm.h"
#include "shell/skjermkontekst.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class Dokument;
class Forhandsvisning;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class Rapportmodell;
class Rutenett;
class Utvalgsside;

// The report window ("SRA"): the heading of the report open, the page
// "Utvalg" with its selection sheet and the page "Forhåndsvisning" with the
// report's pages (or, for a spreadsheet report, its rows in a grid), and
// the outputs the report offers: " Til Excel", " Til PDF", " Til Utskrift".
class TskjRapport : public QWidget, public Skjerm
{
    Q_OBJECT

public:
    using Klokke = std::function<QDateTime()>;
    static QString navn() { return QStringLiteral("skjRapport"); }

    TskjRapport(SkjermKontekst &kontekst, const Rapportkatalog &katalog, Klokke klokke = {}, QWidget *parent = nullptr);

    // Applies the parameter text, shows the heading and the buttons of the
    // report open (the session's TRapportInfo) and the sheet the parameter
    // "UtvalgsSide" names.
    void VisRapport(int registerposisjon, const QString &parametertekst, const QString &modus);

    // "Forhåndsvisning": the grid of a spreadsheet report, else the pages.
    void visForhandsvisning();
    void tilExcel();
    void tilPdf();
    void tilUtskrift();
    void lukk();

    bool kanSkriveUt() const override;
    void skrivUt() { tilUtskrift(); }

    Utvalgsside *utvalg() const { return m_utvalg; }
    Forhandsvisning *visning() const { return m_visning; }
    Rutenett *rutenett() const { return m_rutenett; }
    QTabWidget *sider() const { return m_sider; }
    QString overskrift() const;

protected:
    void OppdaterChange(Oppdatering hva) override;
    void Skrivebeskytt(bool kanRedigere) override { Q_UNUSED(kanRedigere); }

private:
    void SettUtvalg();
    void visEgneUtvalg();
    std::optional<Rapportrader> regnearkrader();
    std::optional<Dokument> lagDokument();
    QString registerkode() const;
    QString foreslattFil(const QString &endelse) const;
    QDate idag() const;

    SkjermKontekst &m_kontekst;
    const Rapportkatalog &m_katalog;
    Klokke m_klokke;
    int m_registerposisjon = 0;
    QLabel *m_overskrift = nullptr;
    QTabWidget *m_sider = nullptr;
    Utvalgsside *m_utvalg = nullptr;
    QStackedWidget *m_forhandsvisning = nullptr;
    Forhandsvisning *m_visning = nullptr;
    Rutenett *m_rutenett = nullptr;
    Rapportmodell *m_modell = nullptr;
    QPushButton *m_excel = nullptr;
    QPushButton *m_pdf = nullptr;
    QPushButton *m_utskrift = nullptr;
    bool m_viser = false;
};
