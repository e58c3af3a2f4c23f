/*
 * Judges a personal number by its shape: eleven ASCII digits are parsed whole by Identitetsnummer,
 * and other texts are joined to the birth date's "ddMMyy" to form a full number. kjonn, visesRodt
 * and sjekkFodselsdato each branch on erHeltNummer first.
 */
#include "personnrkontroll.h"

#include "foundation/identitetsnummer.h"
#include "foundation/personnummer.h"

namespace PersonNrKontroll {

namespace {

QString ddmmaa(const QDate &fodselsdato)
{
    // With an invalid or missing birth date the prefix is empty, so the digits are then judged
    // without a date.
    return fodselsdato.isValid() ? fodselsdato.toString(QStringLiteral("ddMMyy")) : QString();
}

bool asciiSiffer(QChar c)
{
    // Only '0' to '9' count; QChar::isDigit would also accept digits from other scripts.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}

bool erHeltNummer(const QString &personNr)
{
    if (personNr.size() != 11)
        return false;
    for (const QChar c : personNr)
        if (!asciiSiffer(c))
            return false;
    return true;
}

std::optional<QString> kjonn(const QString &personNr, const QDate &fodselsdato)
{
    if (erHeltNummer(personNr)) {
        const Identitetsnummer nr = Identitetsnummer::tolk(personNr);
        return nr.kjonn.isEmpty() ? std::nullopt : std::optional<QString>(nr.kjonn);
    }
    // Only the third character has to be a digit here. For example, "12345" has a third digit of
    // 3, which is odd, so it gives "M".
    if (personNr.size() != 5 || !asciiSiffer(personNr.at(2)))
        return std::nullopt;
    // Without a valid birth date the Fra2032 test is skipped and the third digit decides.
    if (fodselsdato.isValid()
        && Identitetsnummer::tolk(ddmmaa(fodselsdato) + personNr).regel == Identitetsnummer::Regel::Fra2032)
        return std::nullopt;
    const int siffer = personNr.at(2).unicode() - '0';
    return siffer % 2 == 1 ? QStringLiteral("M") : QStringLiteral("K");
}

bool visesRodt(bool person, const QDate &fodselsdato, const QString &personNr)
{
    if (!person || personNr.isEmpty())
        return false;
    if (erHeltNummer(personNr)) {
        const Identitetsnummer nr = Identitetsnummer::tolk(personNr);
        return !nr.gyldig() || (fodselsdato.isValid() && !nr.stemmerMed(fodselsdato));
    }
    // This path takes five digits and any other text that is not eleven digits.
    return !SjekkPersonNr(ddmmaa(fodselsdato) + personNr);
}

Fodselsdatosjekk sjekkFodselsdato(const QDate &fodselsdato, const QString &personNr)
{
    Fodselsdatosjekk svar;
    if (!erHeltNummer(personNr))
        return svar;
    const Identitetsnummer nr = Identitetsnummer::tolk(personNr);
    if (!nr.gyldig())
        return svar;
    // A birth date is filled in only when the field has none; a given date is never overwritten,
    // only flagged when it differs.
    if (!fodselsdato.isValid())
        svar.utfyll = nr.fodselsdato;
    else
        svar.avviker = !nr.stemmerMed(fodselsdato);
    return svar;
}

bool tillattTegn(QChar tegn)
{
    return asciiSiffer(tegn) || tegn == QLatin1Char(',') || tegn == QLatin1Char('.');
}

}
