/*
 * Report window with a heading, a selection page, a preview page and the output buttons.
 * VisRapport prepares the window for the report held in the session's Rapportstatus. Every run
 * first copies the sheet's choices into the session parameters (SettUtvalg), then builds rows
 * through Rapportkjoring for a spreadsheet report or a Dokument for the others. PDF and print
 * reuse the previewed document when there is one. m_viser marks page switches made by the code, so
 * the tab handler builds the preview only when the user moves to it.
 */
#include "tskjrapport.h"

#include "forhandsvisning.h"
#include "utvalgsside.h"

#include "reports/rapportfil.h"
#include "reports/rapportkjoring.h"
#include "reports/rapportmodell.h"
#include "reports/utvalgsark.h"

#include "access/tbrukerinfo.h"
#include "documents/sidesetter.h"
#include "foundation/filapner.h"
#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"
#include "shell/skjemanavigator.h"
#include "shell/skjemaregister.h"
#include "shell/ui/fildialog.h"
#include "shell/ui/rutenett.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Settings key of the folder last saved to, read by startmappe and written by huskMappe.
const QString SisteMappe = QStringLiteral("Rapporter/SisteMappe");
// The message window's button set "Ja"/"Nei".
constexpr int JaNei = 4;

QString startmappe()
{
    const QString mappe = QSettings(QStringLiteral("VEKRA"), QStringLiteral("Tiltak")).value(SisteMappe).toString();
    // A remembered folder that no longer exists falls back to the user's documents folder.
    if (!mappe.isEmpty() && QFileInfo(mappe).isDir())
        return mappe;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void huskMappe(const QString &fil)
{
    QSettings(QStringLiteral("VEKRA"), QStringLiteral("Tiltak")).setValue(SisteMappe, QFileInfo(fil).absolutePath());
}

bool overskrive(MeldingsTjeneste &meldinger, const QString &fil)
{
    // A file that does not exist yet needs no question.
    if (!QFileInfo::exists(fil))
        return true;
    Melding m;
    m.tekst = QStringLiteral("Filen finnes fra før, vil du overskrive den?");
    m.tittel = QStringLiteral("Overskrive fil");
    m.knapper = JaNei;
    // "Nei" is the default, so Enter keeps the existing file; only an explicit "Ja" returns true.
    m.standardKnapp = QStringLiteral("IDNo");
    return meldinger.visMelding(m) == SvarJa;
}

}

TskjRapport::TskjRapport(SkjermKontekst &kontekst, const Rapportkatalog &katalog, Klokke klokke, QWidget *parent)
    : QWidget(parent), m_kontekst(kontekst), m_katalog(katalog), m_klokke(std::move(klokke))
{
    setObjectName(navn());
    auto *lag = new QVBoxLayout(this);
    m_overskrift = new QLabel(this);
    m_overskrift->setObjectName(QStringLiteral("lblOverskrift"));
    QFont f = m_overskrift->font();
    // The heading is bold and 4 points larger than the label's default font.
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    m_overskrift->setFont(f);
    lag->addWidget(m_overskrift);

    auto *knapper = new QHBoxLayout;
    lag->addLayout(knapper);
    const auto knapp = [&](const QString &tekst, const char *navn, void (TskjRapport::*handling)()) {
        auto *k = new QPushButton(tekst, this);
        k->setObjectName(QLatin1String(navn));
        connect(k, &QPushButton::clicked, this, handling);
        knapper->addWidget(k);
        return k;
    };
    m_excel = knapp(QStringLiteral(" Til Excel"), "btnExcel", &TskjRapport::tilExcel);
    m_pdf = knapp(QStringLiteral(" Til PDF"), "btnPdf", &TskjRapport::tilPdf);
    m_utskrift = knapp(QStringLiteral(" Til Utskrift"), "btnUtskrift", &TskjRapport::tilUtskrift);
    knapper->addStretch();
    knapp(QStringLiteral("Lukk"), "btnLukk", &TskjRapport::lukk);

    m_sider = new QTabWidget(this);
    m_sider->setObjectName(QStringLiteral("pgcRapport"));
    lag->addWidget(m_sider, 1);
    m_utvalg = new Utvalgsside(kontekst, m_klokke, m_sider);
    m_sider->addTab(m_utvalg, QStringLiteral("Utvalg"));
    m_forhandsvisning = new QStackedWidget(m_sider);
    m_visning = new Forhandsvisning(m_forhandsvisning);
    m_rutenett = new Rutenett(m_forhandsvisning);
    m_rutenett->setObjectName(QStringLiteral("dbgEksport"));
    m_rutenett->settTomTekst(QStringLiteral("ingen felt funnet"));
    m_modell = new Rapportmodell(this);
    m_rutenett->setModel(m_modell);
    m_forhandsvisning->addWidget(m_visning);
    m_forhandsvisning->addWidget(m_rutenett);
    m_sider->addTab(m_forhandsvisning, QStringLiteral("Forhåndsvisning"));
    connect(m_sider, &QTabWidget::currentChanged, this, [this](int side) {
        // Only a switch to the preview made by the user builds it; VisRapport and
        // visForhandsvisning set m_viser around their own switches.
        if (side == 1 && !m_viser)
            visForhandsvisning();
    });
    // The empty sheet, shown until a report is opened.
    m_utvalg->visArk(QStringLiteral("tabsTom"));
    // Nothing to put out before a report is chosen.
    for (QPushButton *k : {m_excel, m_pdf, m_utskrift})
        k->setEnabled(false);
}

// A clock passed to the constructor fixes "today"; without one the current date is used.
QDate TskjRapport::idag() const { return (m_klokke ? m_klokke() : QDateTime::currentDateTime()).date(); }

QString TskjRapport::overskrift() const { return m_overskrift->text(); }

void TskjRapport::OppdaterChange(Oppdatering hva)
{
    Q_UNUSED(hva);
    // The selections of a user-defined report are built anew; a built-in
    // report's sheet stays as the user left it.
    visEgneUtvalg();
}

void TskjRapport::visEgneUtvalg()
{
    const TRapportInfo &info = m_kontekst.rapport().info;
    std::optional<QList<Egenutvalg::Definisjon>> defs;
    // Only a user-defined report without its own SQL text reads selection definitions from the
    // database. Any other report, or a failed read, gets an empty list.
    if (info.Egendefinert && info.RappSQLText.trimmed().isEmpty())
        defs = Egenutvalg::les(m_kontekst.db(), info.RappId);
    m_utvalg->visEgneUtvalg(defs ? *defs : QList<Egenutvalg::Definisjon>{});
}

bool TskjRapport::kanSkriveUt() const { return m_visning->rapport().has_value(); }

QString TskjRapport::registerkode() const
{
    const TRapportInfo &info = m_kontekst.rapport().info;
    const SkjemaRegister &reg = m_kontekst.skjemaRegister();
    // The position is 1-based, so 3 gives poster()[2].Kode. Zero (which the session route passes
    // for user-defined reports) or a position past the end gives an empty code.
    if (info.Egendefinert || m_registerposisjon < 1 || m_registerposisjon > reg.antall())
        return {};
    return reg.poster().at(m_registerposisjon - 1).Kode;
}

void TskjRapport::VisRapport(int registerposisjon, const QString &parametertekst, const QString &modus)
{
    Rapportstatus &status = m_kontekst.rapport();
    // Blank text leaves the session parameters as they were.
    if (!parametertekst.trimmed().isEmpty())
        status.parametre.brukTekst(parametertekst);
    Q_UNUSED(modus);
    m_overskrift->setText(status.info.RappNavn);
    m_viser = true;
    m_sider->setCurrentIndex(0);
    m_viser = false;
    m_excel->setEnabled(status.info.RappRegneark);
    m_pdf->setEnabled(status.info.RappPDF);
    m_utskrift->setEnabled(status.info.RappUtskrift);
    // Parameter 1 names the selection sheet to show.
    m_utvalg->visArk(status.parametre.verdi(1).toString());
    m_registerposisjon = registerposisjon;
    visEgneUtvalg();
    // The previous report's pages and rows are cleared, so printing or previewing starts from the
    // new report.
    m_visning->tom();
    m_modell->settRader({});
}

void TskjRapport::SettUtvalg()
{
    // Runs before each report run, so the run sees the sheet's current choices.
    Utvalgsark::SettUtvalg(m_utvalg->ark(), m_utvalg->valg(), m_kontekst.rapport().parametre);
}

std::optional<Rapportrader> TskjRapport::regnearkrader()
{
    SettUtvalg();
    const Rapportkjoring kjoring({m_kontekst.db(), m_kontekst.tilgang(), m_katalog, m_kontekst.bruker().FulltNavn, idag()});
    QString feil;
    const std::optional<Rapportrader> rader =
        kjoring.regnearkrader(m_kontekst.rapport().info, m_utvalg->fra(), m_utvalg->til(), &feil, m_utvalg->egneValg());
    // The run's error text is shown here; the caller only sees nullopt.
    if (!rader)
        m_kontekst.meldingstjeneste().visFeil(feil);
    return rader;
}

std::optional<Dokument> TskjRapport::lagDokument()
{
    SettUtvalg();
    const Rapportkjoring kjoring({m_kontekst.db(), m_kontekst.tilgang(), m_katalog, m_kontekst.bruker().FulltNavn, idag()});
    QString feil;
    std::optional<Dokument> d = kjoring.dokument(m_kontekst.rapport().info, registerkode(), m_kontekst.rapport().parametre,
                                                 m_utvalg->fra(), m_utvalg->til(), &feil, m_utvalg->egneValg());
    if (!d)
        m_kontekst.meldingstjeneste().visFeil(feil);
    return d;
}

void TskjRapport::visForhandsvisning()
{
    m_viser = true;
    m_sider->setCurrentIndex(1);
    m_viser = false;
    // With no report opened yet, the preview page stays as it is.
    if (m_kontekst.rapport().info.RappNavn.isEmpty())
        return;
    if (m_kontekst.rapport().info.RappRegneark) {
        m_forhandsvisning->setCurrentWidget(m_rutenett);
        // On failure the grid keeps its previous rows after the error message.
        if (std::optional<Rapportrader> rader = regnearkrader()) {
            m_modell->settRader(std::move(*rader));
            m_rutenett->resizeColumnsToContents();
        }
        return;
    }
    m_forhandsvisning->setCurrentWidget(m_visning);
    // A failed document clears the preview, so kanSkriveUt becomes false.
    if (std::optional<Dokument> d = lagDokument())
        m_visning->visRapport(std::move(*d));
    else
        m_visning->tom();
}

void TskjRapport::tilUtskrift()
{
    std::optional<Dokument> d = m_visning->rapport();
    // A previewed document is printed as it stands; a new one is built from the sheet only when
    // there is none.
    if (!d && !(d = lagDokument()))
        return;
    QPrinter skriver;
    // The print dialog starts from the report's paper format.
    skriver.setPageLayout(d->sideoppsett().sideformat());
    QPrintDialog dialog(&skriver, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!Sidesetter::skrivUt(*d, skriver))
        m_kontekst.meldingstjeneste().visFeil(QStringLiteral("Rapporten kunne ikke skrives ut."));
}

QString TskjRapport::foreslattFil(const QString &endelse) const
{
    QString navn = m_kontekst.rapport().info.RappNavn;
    // A "/" would be read as a folder separator, so "A/B" becomes "A-B.pdf" in the start folder.
    navn.replace(QLatin1Char('/'), QLatin1Char('-'));
    return QDir(startmappe()).filePath(navn + endelse);
}

void TskjRapport::tilPdf()
{
    QString fil = Fildialog::lagreSom(this, QStringLiteral("Eksport til pdf"), foreslattFil(QStringLiteral(".pdf")),
                                      QStringLiteral("Adobe Reader(*.pdf);;Alle filer(*.*)"));
    if (fil.isEmpty())
        return;
    fil = Rapportfil::medEndelse(fil, QStringLiteral(".pdf"));
    // The overwrite question uses the name after medEndelse, which is the name that gets written.
    if (!overskrive(m_kontekst.meldingstjeneste(), fil))
        return;
    // The pages of the preview when it is shown, else made from the sheet now.
    std::optional<Dokument> d = m_sider->currentIndex() == 1 ? m_visning->rapport() : std::nullopt;
    if (!d && !(d = lagDokument()))
        return;
    // An empty return means the PDF was saved; any other text is the error shown.
    const QString feil = Rapportfil::lagrePdf(*d, fil, m_kontekst.rapport().info.RappNavn);
    if (!feil.isEmpty()) {
        m_kontekst.meldingstjeneste().visFeil(feil);
        return;
    }
    // The folder is remembered only after a successful save, and the PDF opens at once.
    huskMappe(fil);
    ApneFil(fil);
}

void TskjRapport::tilExcel()
{
    // The rows are fetched before the save dialog, so a failed run stops before a file is chosen;
    // the grid then shows the same rows.
    std::optional<Rapportrader> rader = regnearkrader();
    if (!rader)
        return;
    m_modell->settRader(*rader);
    QString fil = Fildialog::lagreSom(this, QStringLiteral("Eksport til regneark"), foreslattFil(QStringLiteral(".xlsx")),
                                      QStringLiteral("Regneark (*.xlsx);;Alle filer (*.*)"));
    if (fil.isEmpty())
        return;
    fil = Rapportfil::medEndelse(fil, QStringLiteral(".xlsx"));
    if (!overskrive(m_kontekst.meldingstjeneste(), fil))
        return;
    const QString feil = Rapportfil::lagreRegneark(*rader, fil);
    if (!feil.isEmpty()) {
        m_kontekst.meldingstjeneste().visFeil(feil);
        return;
    }
    huskMappe(fil);
    // Unlike the PDF, the spreadsheet opens only if the user answers "Ja".
    Melding m;
    m.tekst = QStringLiteral("Lagring til regneark fullført! Vil du åpne regnearket?");
    m.tittel = QStringLiteral("Lagring til regneark");
    m.knapper = JaNei;
    if (m_kontekst.meldingstjeneste().visMelding(m) == SvarJa)
        ApneFil(fil);
}

void TskjRapport::lukk()
{
    // The window is closed through the navigator, like any other screen.
    m_kontekst.navigator().LukkSkjema();
}
