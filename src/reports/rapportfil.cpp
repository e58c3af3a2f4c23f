/*
 * Writes a report to a file: the drawn document goes to PDF, and the raw rows go through a
 * temporary table model to the spreadsheet exporter.
 */
#include "rapportfil.h"

#include "rapportmodell.h"

#include "documents/pdfeksport.h"
#include "foundation/regnearkeksport.h"

#include <QFileInfo>

namespace Rapportfil {

QString medEndelse(const QString &fil, const QString &endelse)
{
    // A name that already has an ending keeps it, so "rapport.csv" stays as it is, while "rapport"
    // becomes "rapport.pdf".
    return QFileInfo(fil).suffix().isEmpty() ? fil + endelse : fil;
}

QString lagrePdf(const Dokument &rapport, const QString &fil, const QString &tittel)
{
    return Pdfeksport::lagre(rapport, fil, tittel).melding;
}

QString lagreRegneark(const Rapportrader &rader, const QString &fil)
{
    Rapportmodell modell;
    modell.settRader(rader);
    return EksporterRegneark(modell, fil);
}

}
