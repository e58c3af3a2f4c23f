/*
 * Checks and decodes Norwegian identity numbers. sifre reads the digits, regelFor tests the two
 * checksums, and tolk removes the kind's additions from day and month, finds the century with
 * arhundre and builds the date. A number that passes a checksum is still refused when its day and
 * month exist in no century. stemmerMed compares a date with the decoded result and falls back to
 * the text form when the century is unknown.
 */
#include "identitetsnummer.h"

#include <array>
#include <optional>

namespace {

constexpr int Lengde = 11;
using Sifre = std::array<int, Lengde>;

std::optional<Sifre> sifre(const QString &tekst)
{
    // Only the first eleven characters are read, so a longer text passes here; tolk rejects it
    // with its exact-length test.
    if (tekst.size() < Lengde)
        return std::nullopt;
    Sifre d {};
    for (int i = 0; i < Lengde; ++i) {
        const QChar c = tekst.at(i);
        // Only ASCII '0' to '9' count, so other Unicode digits are rejected.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        d[i] = c.unicode() - '0';
    }
    return d;
}

Identitetsnummer::Regel regelFor(const Sifre &d)
{
    static constexpr std::array<int, 10> vekter1 {3, 7, 6, 1, 8, 9, 4, 5, 2, 1};
    static constexpr std::array<int, 11> vekter2 {5, 4, 3, 2, 7, 6, 5, 4, 3, 2, 1};
    int sum1 = 0;
    // The first sum includes the first check digit, weighted 1 at index 9; the second covers all
    // eleven digits.
    for (int i = 0; i < 10; ++i)
        sum1 += vekter1[i] * d[i];
    int sum2 = 0;
    for (int i = 0; i < Lengde; ++i)
        sum2 += vekter2[i] * d[i];
    // The second check digit must hold under both rules, so it is tested before the rule is told.
    if (sum2 % 11 != 0)
        return Identitetsnummer::Regel::Ingen;
    const int rest1 = sum1 % 11;
    if (rest1 == 0)
        return Identitetsnummer::Regel::Dagens;
    // A remainder of 0 means today's rule, 1 to 3 the 2032 rule, and 4 to 10 neither.
    return rest1 <= 3 ? Identitetsnummer::Regel::Fra2032 : Identitetsnummer::Regel::Ingen;
}

// The century the register gives the individual number in that two-digit
// year; 0 when it gives none.
int arhundre(int individ, int aa)
{
    // Examples: individual number 512 with year 60 gives 1800, and with year 20 gives 2000; 950
    // with year 45 gives 1900; 600 with year 45 gives 0.
    if (individ <= 499)
        return 1900;
    if (individ <= 749 && aa >= 54)
        return 1800;
    if (aa <= 39)
        return 2000;
    if (individ >= 900)
        return 1900;
    return 0;
}

int tall(const Sifre &d, int fra)
{
    return d[fra] * 10 + d[fra + 1];
}

}

Identitetsnummer::Regel Identitetsnummer::kontrollregel(const QString &tekst)
{
    const std::optional<Sifre> d = sifre(tekst);
    return d ? regelFor(*d) : Regel::Ingen;
}

Identitetsnummer Identitetsnummer::tolk(const QString &tekst)
{
    if (tekst.size() != Lengde)
        return {};
    const std::optional<Sifre> d = sifre(tekst);
    if (!d)
        return {};
    const Regel kontroll = regelFor(*d);
    if (kontroll == Regel::Ingen)
        return {};

    int dag = tall(*d, 0);
    int maned = tall(*d, 2);
    const int aa = tall(*d, 4);
    Art art = Art::Fodselsnummer;
    // The test mark is checked before the H-number mark, since a month above 80 is also above 40.
    if (maned > 80) {
        // A test register's number; its day may be a D-number's.
        art = Art::Testnummer;
        maned -= 80;
        if (dag > 40)
            dag -= 40;
    } else if (maned > 40) {
        art = Art::HNummer;
        maned -= 40;
    } else if (dag > 40) {
        art = Art::DNummer;
        dag -= 40;
    }

    // The individual number is the seventh to ninth digits.
    const int individ = d->at(6) * 100 + tall(*d, 7);
    const int hundre = arhundre(individ, aa);
    // QDate rejects days that do not exist, so 31 April or a day still above 31 gives an invalid
    // date.
    const QDate dato = hundre ? QDate(hundre + aa, maned, dag) : QDate();

    Identitetsnummer svar;
    // A number that passes today's checksum but has no valid date in the register's century goes
    // to the else branch and, if accepted there, is recorded as Fra2032 without a gender.
    if (kontroll == Regel::Dagens && dato.isValid()) {
        svar.regel = Regel::Dagens;
        svar.kjonn = d->at(8) % 2 == 1 ? QStringLiteral("M") : QStringLiteral("K");
    } else {
        // Only the 2032 rule can have issued it: the day must exist in one
        // of the centuries, and the century is the register's where it fits.
        bool finnes = dato.isValid();
        for (int h : {1800, 1900, 2000})
            finnes = finnes || QDate(h + aa, maned, dag).isValid();
        if (!finnes)
            return {};
        svar.regel = Regel::Fra2032;
    }
    svar.art = art;
    svar.fodselsdato = dato;
    // Day and month are written after the kind's additions are removed, so a D-number's day 45 in
    // March 1985 gives "050385".
    svar.ddmmaa = QStringLiteral("%1%2%3")
                      .arg(dag, 2, 10, QLatin1Char('0'))
                      .arg(maned, 2, 10, QLatin1Char('0'))
                      .arg(aa, 2, 10, QLatin1Char('0'));
    return svar;
}

bool Identitetsnummer::stemmerMed(const QDate &dato) const
{
    if (!gyldig() || !dato.isValid())
        return false;
    if (fodselsdato.isValid())
        return dato == fodselsdato;
    // Without a known century, only day, month and two-digit year are compared, so 5 March 1945
    // and 5 March 2045 both match "050345".
    return dato.toString(QStringLiteral("ddMMyy")) == ddmmaa;
}
