#include "deltakertittel.h"

namespace DeltakerTittel {

int alder(const QDate &fodt, const QDate &idag)
{
    if (!fodt.isValid() || !idag.isValid() || fodt > idag)
        return -1;
    int ar = idag.year() - fodt.year();
    // Month and day compared as numbers: 29 February is reached on 1 March
    // in a common year, never on 28 February.
    if (idag.month() < fodt.month() || (idag.month() == fodt.month() && idag.day() < fodt.day()))
        --ar;
    return ar;
}

QString tekst(const QString &fornavn, const QString &etternavn, const QDate &fodt, const QDate &idag)
{
    QString t = QStringLiteral("Personalinformasjon for ") + fornavn + QLatin1Char(' ') + etternavn;
    const int ar = alder(fodt, idag);
    if (ar >= 1)
        t += QStringLiteral(" ( %1 år )").arg(ar);
    return t;
}

}
