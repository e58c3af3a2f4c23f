/*
 * Sets Norwegian Bokmål, without digit grouping, as the process-wide default locale.
 */
#include "dateformats.h"

#include <QLocale>

void Datoformat::fastsett()
{
    QLocale nb(QLocale::NorwegianBokmal, QLocale::Norway);
    nb.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(nb);
}
