/*
 * Wraps the PDF export in the user's dialogue. lagre adds a missing suffix, asks before
 * overwriting, exports, and reports a failure. On success it stores the folder in QSettings and
 * opens it. forslag reads that stored folder back to propose the next file name.
 */
#include "pdflagring.h"

#include "pdfeksport.h"

#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

constexpr int JaNei = 4;
const QString SisteMappe = QStringLiteral("Utskrift/SistePdfMappe");

QString vekra() { return QStringLiteral("VEKRA"); }
QString tiltak() { return QStringLiteral("Tiltak"); }

}

PdfLagring::PdfLagring(MeldingsTjeneste &meldinger, MappeApner apner)
    : m_meldinger(meldinger), m_apner(std::move(apner))
{
    // An empty opener is replaced, so m_apner can always be called without a check.
    if (!m_apner)
        m_apner = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

PdfLagring::Utfall PdfLagring::lagre(const Dokument &dokument, const QString &fil, const QString &tittel) const
{
    QString navn = fil;
    // Only a missing suffix is filled in: "brev" becomes "brev.pdf", while "brev.txt" stays as it
    // is.
    if (QFileInfo(navn).suffix().isEmpty())
        navn += QStringLiteral(".pdf");
    if (QFileInfo::exists(navn)) {
        Melding sporsmal;
        sporsmal.tekst = QStringLiteral("Filen finnes fra før, vil du overskrive den?");
        sporsmal.tittel = QStringLiteral("Overskrive fil");
        sporsmal.knapper = JaNei;
        sporsmal.standardKnapp = QStringLiteral("IDNo");
        // Any answer other than SvarJa cancels before anything is written.
        if (m_meldinger.visMelding(sporsmal) != SvarJa)
            return Utfall::Avbrutt;
    }
    const Pdfeksport::Resultat resultat = Pdfeksport::lagre(dokument, navn, tittel);
    if (!resultat.ok) {
        m_meldinger.visFeil(resultat.melding);
        return Utfall::Feilet;
    }
    const QString mappe = QFileInfo(navn).absolutePath();
    // The folder is stored only after a successful save, and forslag reads it next time.
    QSettings(vekra(), tiltak()).setValue(SisteMappe, mappe);
    Melding apner;
    apner.tekst = QStringLiteral("Åpner utforsker med fokus på pdf-rapporten");
    apner.tittel = QStringLiteral("Lagre til pdf");
    m_meldinger.visMelding(apner);
    // File managers differ in how they select a file; the folder opens.
    m_apner(QUrl::fromLocalFile(mappe));
    return Utfall::Lagret;
}

QString PdfLagring::forslag()
{
    QString mappe = QSettings(vekra(), tiltak()).value(SisteMappe).toString();
    // A stored folder that no longer exists falls back to the documents location.
    if (mappe.isEmpty() || !QFileInfo(mappe).isDir())
        mappe = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(mappe).filePath(QStringLiteral("rapport.pdf"));
}
