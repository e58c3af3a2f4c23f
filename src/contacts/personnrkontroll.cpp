#include "personnrkontroll.h"

#include "foundation/personnummer.h"

namespace PersonNrKontroll {

std::optional<QString> kjonn(const QString &personNr)
{
    if (personNr.size() != 5 || !personNr.at(2).isDigit() || personNr.at(2).unicode() > '9')
        return std::nullopt;
    const int siffer = personNr.at(2).unicode() - '0';
    return siffer % 2 == 1 ? QStringLiteral("M") : QStringLiteral("K");
}

bool visesRodt(bool person, const QDate &fodselsdato, const QString &personNr)
{
    if (!person || personNr.isEmpty())
        return false;
    const QString fodt = fodselsdato.isValid() ? fodselsdato.toString(QStringLiteral("ddMMyy")) : QString();
    return !SjekkPersonNr(fodt + personNr);
}

bool tillattTegn(QChar tegn)
{
    return (tegn >= QLatin1Char('0') && tegn <= QLatin1Char('9')) || tegn == QLatin1Char(',') || tegn == QLatin1Char('.');
}

}
