/*
 * Renders a document into a PDF through QSaveFile, so the target file is replaced only on commit.
 * Every failure path either cancels the write or never reaches the commit. Each one returns a
 * message built by the feil lambda.
 */
#include "pdfeksport.h"

#include "dokument.h"
#include "sidesetter.h"

#include <QDir>
#include <QPdfWriter>
#include <QSaveFile>

namespace Pdfeksport {

Resultat lagre(const Dokument &dokument, const QString &fil, const QString &tittel)
{
    const QString navn = QDir::toNativeSeparators(fil);
    const auto feil = [&](const QString &grunn) {
        return Resultat{false, QStringLiteral("Kunne ikke lagre PDF-filen %1: %2. En fil som fantes fra før, er ikke endret.")
                                   .arg(navn, grunn)};
    };
    if (!dokument.kanSkrivesUt())
        return feil(QStringLiteral("dokumentet kan ikke skrives ut"));
    QSaveFile ut(fil);
    if (!ut.open(QIODevice::WriteOnly))
        return feil(QStringLiteral("filen kunne ikke opprettes (%1)").arg(ut.errorString()));
    {
        // The inner scope ends the writer's life before the file is flushed and committed.
        QPdfWriter pdf(&ut);
        pdf.setCreator(QStringLiteral("Vekra Tiltak"));
        if (!tittel.isEmpty())
            pdf.setTitle(tittel);
        if (!Sidesetter::skrivUt(dokument, pdf)) {
            // Cancelling marks the temporary file for discard, so the existing file stays as it
            // was.
            ut.cancelWriting();
            return feil(QStringLiteral("PDF-skriveren kunne ikke tegne dokumentet"));
        }
    }
    // QSaveFile does not see a write that fails in its last flush (a full
    // disk, a size limit), so the flush is checked here before the swap.
    if (!ut.flush() || ut.error() != QFileDevice::NoError) {
        ut.cancelWriting();
        return feil(QStringLiteral("skrivingen til disken ble ikke fullført (full disk eller for stor fil)"));
    }
    if (!ut.commit())
        return feil(QStringLiteral("filen kunne ikke erstattes (%1)").arg(ut.errorString()));
    return {true, QString()};
}

}
