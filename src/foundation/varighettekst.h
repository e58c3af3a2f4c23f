#pragma once

#include <QDate>
#include <QString>

// The length of a period as the screens show it: "2 år, 3 mnd og 5 dager".
// Years and months are counted by elapsed time (365.25 and 30.4375 days), so
// a plain calendar year of 365 days reads "11 mnd, 4 uker og 3 dager".
// "Løpende" when til is empty or not later than fra; "" when fra is empty.
QString VarighetTekst(const QDate &til, const QDate &fra);
