#include "ordoppdeling.h"

#include <algorithm>

#include "flettefelt.h"

#include <QTextBlock>

namespace Ordoppdeling {

namespace {

bool bokstav(QChar c)
{
    return c.isLetter() || c.isMark();
}

bool ordtegn(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

bool binding(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('\'') || c == QChar(0x2019);
}

// An address: e-mail, a web address with its scheme or "www.", or a bare
// host name with a path ("vekra.no/tiltak").
bool adresse(QStringView s)
{
    // Every address has one of these; most words have none, and are done
    // after one look at their letters.
    const auto adressetegn = [](QChar c) {
        return c == QLatin1Char('@') || c == QLatin1Char('.') || c == QLatin1Char(':') || c == QLatin1Char('/');
    };
    if (std::none_of(s.begin(), s.end(), adressetegn))
        return false;
    if (s.contains(QLatin1Char('@')) || s.contains(QLatin1String("://")))
        return true;
    if (s.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return true;
    const qsizetype skraa = s.indexOf(QLatin1Char('/'));
    const QStringView vert = skraa < 0 ? s : s.left(skraa);
    const qsizetype punktum = vert.lastIndexOf(QLatin1Char('.'));
    if (punktum <= 0 || punktum == vert.size() - 1)
        return false;
    // "f.eks" and "bl.a" are words with points, not hosts: a host's first
    // label has two letters or more, and its last (the top level) 2 to 6.
    const QStringView toppniva = vert.mid(punktum + 1);
    const qsizetype forste = vert.indexOf(QLatin1Char('.'));
    if (forste < 2 || toppniva.size() < 2 || toppniva.size() > 6)
        return false;
    for (QChar c : toppniva)
        if (!c.isLetter())
            return false;
    return true;
}

bool skilletegn(QChar c)
{
    return c.isSpace() || c == QChar(0x200B) || c == QChar::ObjectReplacementCharacter || c == QChar::LineSeparator;
}

// Words of `tekst` outside the ranges in `utelatt` (sorted [start, slutt)).
QList<Ordforekomst> del(const QString &tekst, const QList<std::pair<int, int>> &utelatt)
{
    QList<Ordforekomst> ut;
    const int n = tekst.size();
    int i = 0;
    while (i < n) {
        while (i < n && skilletegn(tekst.at(i)))
            ++i;
        const int bitStart = i;
        while (i < n && !skilletegn(tekst.at(i)))
            ++i;
        if (bitStart == i)
            continue;
        // Surrounding punctuation is no part of an address ("(post@x.no),").
        int a = bitStart;
        int b = i;
        while (a < b && !ordtegn(tekst.at(a)))
            ++a;
        while (b > a && !ordtegn(tekst.at(b - 1)) && tekst.at(b - 1) != QLatin1Char('/'))
            --b;
        if (a < b && adresse(QStringView(tekst).mid(a, b - a)))
            continue;
        int j = bitStart;
        while (j < i) {
            if (!ordtegn(tekst.at(j))) {
                ++j;
                continue;
            }
            const int ordStart = j;
            bool siffer = false;
            while (j < i) {
                const QChar c = tekst.at(j);
                if (ordtegn(c)) {
                    siffer = siffer || c.isDigit();
                    ++j;
                } else if (binding(c) && j + 1 < i && ordtegn(tekst.at(j + 1)) && j > ordStart) {
                    ++j;
                } else {
                    break;
                }
            }
            if (siffer)
                continue;
            bool iFelt = false;
            for (const auto &[fra, til] : utelatt)
                if (fra < j && til > ordStart) {
                    iFelt = true;
                    break;
                }
            if (!iFelt && bokstav(tekst.at(ordStart)))
                ut.append({ordStart, j - ordStart, tekst.mid(ordStart, j - ordStart)});
        }
    }
    return ut;
}

}

QList<Ordforekomst> ord(const QTextBlock &avsnitt)
{
    QList<std::pair<int, int>> felt;
    const int start = avsnitt.position();
    for (auto it = avsnitt.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        // The free text a user types into a "FRITEKST" field is checked like
        // the text around it; what other fields hold is not the user's writing.
        if (f.isValid() && f.charFormat().hasProperty(Flettefelt::IdEgenskap)
            && f.charFormat().stringProperty(Flettefelt::NavnEgenskap).compare(QLatin1String("FRITEKST"), Qt::CaseInsensitive) != 0)
            felt.append({f.position() - start, f.position() - start + f.length()});
    }
    return del(avsnitt.text(), felt);
}

QList<Ordforekomst> ord(const QString &tekst)
{
    return del(tekst, {});
}

}
