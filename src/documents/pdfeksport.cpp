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
        return feil(ut.errorString());
    {
        QPdfWriter pdf(&ut);
        pdf.setCreator(QStringLiteral("Vekra Tiltak"));
        if (!tittel.isEmpty())
            pdf.setTitle(tittel);
        if (!Sidesetter::skrivUt(dokument, pdf)) {
            ut.cancelWriting();
            return feil(QStringLiteral("PDF-skriveren kunne ikke tegne dokumentet"));
        }
    }
    if (!ut.commit())
        return feil(ut.errorString());
    return {true, QString()};
}

}
