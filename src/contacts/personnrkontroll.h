#pragma once

#include <QDate>
#include <QString>

#include <optional>

// What the contact form does with a personal number as it is typed. The
// field holds either the five digits after the birth date or the whole
// 11-digit number (D-numbers, H-numbers and the numbers of the 2032 rule
// are only ever kept whole).
namespace PersonNrKontroll {

// Eleven ASCII digits: the whole number, not the five after the birth date.
bool erHeltNummer(const QString &personNr);

// The sex the number gives. Five characters: "M" when the third is odd,
// "K" when even, unless with the birth date they make a number of the 2032
// rule, which tells no sex. A whole number: the sex it tells under today's
// rule. Anything else gives nothing (the sex stays as it was).
std::optional<QString> kjonn(const QString &personNr, const QDate &fodselsdato);

// The field is shown in red: a person's number that is not empty and does
// not check out. Five digits are judged together with the birth date
// ("ddmmyy" + the five digits); a whole number by itself, and red too when
// the birth date is given and is not the one the number encodes. An
// organisation's number is never judged.
bool visesRodt(bool person, const QDate &fodselsdato, const QString &personNr);

// Leaving the field with a valid whole number: the birth date to fill in
// when there is none (and the number tells the century), or that the given
// birth date is not the one the number encodes.
struct Fodselsdatosjekk
{
    QDate utfyll;
    bool avviker = false;
};
Fodselsdatosjekk sjekkFodselsdato(const QDate &fodselsdato, const QString &personNr);

// The keys the field takes: digits, comma and full stop.
bool tillattTegn(QChar tegn);

}
