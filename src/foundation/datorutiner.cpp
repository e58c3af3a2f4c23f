/*
 * Parses the short date entries users type and converts dates for binding and display. TilDato
 * turns other separators and digit-only forms into day.month[.year] text. lesPunktumDato then
 * reads that text, sending one- and two-digit years through hundreaarsvindu and taking four-digit
 * years as written. The text form of SqlDato accepts only a four-digit year before the same
 * parser, then binds through the QDate form, which turns the empty date into a typed NULL. The
 * other helpers work on a finished QDate or on a weekday number and share no state.
 */
#include "datorutiner.h"

#include <QStringList>

namespace {

// How many years past the current one a two-digit year may land; the other end of the window
// follows from it.
constexpr int AarFremover = 20;

// Whole non-negative number of 1 to `maksSifre` ASCII digits, else -1.
int lesTall(const QString &del, int maksSifre)
{
    // Length is checked first, so an empty part or one longer than maksSifre is refused before any
    // digit is read; signs and spaces fail the digit test.
    if (del.isEmpty() || del.size() > maksSifre)
        return -1;
    int verdi = 0;
    for (QChar c : del) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        verdi = verdi * 10 + (c.unicode() - '0');
    }
    return verdi;
}

// Day, month and optional year separated by '.'; years of 1 or 2 digits go
// through the century window, 4-digit years are taken as they stand.
QDate lesPunktumDato(const QString &tekst, const QDate &idag)
{
    QStringList deler = tekst.split(QLatin1Char('.'));
    if (deler.size() == 3 && deler.last().isEmpty())
        deler.removeLast(); // "5.3." means this year
    if (deler.size() < 2 || deler.size() > 3)
        return {};
    const int dag = lesTall(deler[0], 2);
    const int maaned = lesTall(deler[1], 2);
    if (dag < 0 || maaned < 0)
        return {};
    int aar = idag.year();
    if (deler.size() == 3) {
        const QString &aarTekst = deler[2];
        // Four-digit years are taken as written ("0000" gives 0, refused below); one or two digits
        // go through the window; three digits or non-digits give the empty date.
        if (aarTekst.size() == 4)
            aar = lesTall(aarTekst, 4);
        else if (aarTekst.size() <= 2 && lesTall(aarTekst, 2) >= 0)
            aar = hundreaarsvindu(lesTall(aarTekst, 2), idag);
        else
            return {};
        if (aar <= 0)
            return {};
    }
    return QDate(aar, maaned, dag); // invalid for day 0, month 13, 30.02 ...
}

} // namespace

QVariant SqlDato(const QDate &dato)
{
    if (!dato.isValid())
        return QVariant(QMetaType::fromType<QDate>());
    return QVariant(dato);
}

std::optional<QVariant> SqlDato(const QString &tekst)
{
    const QString t = tekst.trimmed();
    // Only the full program form with a four-digit year: a text that reaches
    // SQL must not depend on the century window.
    const QStringList deler = t.split(QLatin1Char('.'));
    // "5.3.14" and "5.3" are refused here even though TilDato would accept them; "5.3.2014"
    // passes.
    if (deler.size() != 3 || deler[2].size() != 4)
        return std::nullopt;
    const QDate dato = lesPunktumDato(t, QDate::currentDate());
    if (!dato.isValid())
        return std::nullopt;
    return SqlDato(dato);
}

QString NorskDato(const QString &mdy)
{
    const QStringList deler = mdy.trimmed().split(QLatin1Char('/'));
    if (deler.size() != 3)
        return {};
    // Month and day swap places: "3/5/2014" gives "5.3.2014".
    return deler[1] + QLatin1Char('.') + deler[0] + QLatin1Char('.') + deler[2];
}

int hundreaarsvindu(int toSifretAar, const QDate &idag)
{
    const int siste = idag.year() + AarFremover;
    // With idag in 2024 the latest year is 2044: 44 gives 2044, while 45 would give 2045 and drops
    // to 1945.
    int aar = siste - (siste % 100) + toSifretAar;
    if (aar > siste)
        aar -= 100;
    return aar;
}

QDate TilDato(const QString &tekst, const QDate &idag)
{
    QString t = tekst.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    t.replace(QLatin1Char('/'), QLatin1Char('.'));
    // Digit-only entries get dots: "0503" becomes "05.03" and "050314" becomes "05.03.14"; any
    // other length without a separator reaches the parser as one part and fails.
    if (!t.contains(QLatin1Char('.'))) {
        if (t.size() == 4)
            t.insert(2, QLatin1Char('.'));
        else if (t.size() == 6)
            t = t.left(2) + QLatin1Char('.') + t.mid(2, 2) + QLatin1Char('.') + t.mid(4);
    }
    return lesPunktumDato(t, idag);
}

QDate SisteIMnd(const QDate &dato)
{
    if (!dato.isValid())
        return {};
    // daysInMonth follows leap years, so February 2024 ends on the 29th.
    return QDate(dato.year(), dato.month(), dato.daysInMonth());
}

bool IPeriode(const QDate &til, const QDate &fra, const QDate &dato)
{
    // Any unset date, dato included, gives false; both ends of the period are inclusive.
    if (!fra.isValid() || !til.isValid() || !dato.isValid())
        return false;
    return fra <= dato && dato <= til;
}

QString Ukedag(int n)
{
    static const char *const navn[] = {"søndag", "mandag", "tirsdag", "onsdag", "torsdag", "fredag", "lørdag"};
    if (n < 0)
        return {};
    // n wraps by 7, so 7 gives "søndag" again.
    return QString::fromUtf8(navn[n % 7]);
}
