#pragma once

#include <QString>
#include <QVariant>

// Reading column values the way every table here means them: a NULL takes
// the value the column's rule gives it.
namespace PostVerdi {

bool logisk(const QVariant &verdi, bool omNull = false);
int heltall(const QVariant &verdi, int omNull = 0);
// Text without the blanks that fixed-width columns pad with.
QString tekst(const QVariant &verdi);

}
