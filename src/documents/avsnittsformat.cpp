/*
 * Converts a paragraph's Qt block format to and from the dialog's measures, and a list of tab
 * stops to and from its text form. fra and bruk use the same pixel factors in opposite directions.
 * les accepts what tekst writes, and also plain numbers, points as decimals and a "v" suffix.
 */
#include "avsnittsformat.h"

#include <QLocale>
#include <QTextBlockFormat>

#include <algorithm>

namespace {

// The layout measures paragraphs in pixels of 1/96 inch.
constexpr double PxPerMm = 96.0 / 25.4;
constexpr double PxPerPunkt = 96.0 / 72.0;

}

Avsnittsformat Avsnittsformat::fra(const QTextBlockFormat &f)
{
    Avsnittsformat a;
    // Indents in millimetres: 96 px is 25.4 mm, so 37.8 px becomes about 10 mm.
    a.venstreInnrykk = f.leftMargin() / PxPerMm;
    a.hoyreInnrykk = f.rightMargin() / PxPerMm;
    a.forsteLinje = f.textIndent() / PxPerMm;
    // Spacing in points: 96 px is 72 pt, so 16 px becomes 12 pt.
    a.avstandFor = f.topMargin() / PxPerPunkt;
    a.avstandEtter = f.bottomMargin() / PxPerPunkt;
    // Only a proportional height is a percentage; any other type leaves the default 100. int()
    // drops any fraction.
    if (f.lineHeightType() == QTextBlockFormat::ProportionalHeight)
        a.linjehoyde = int(f.lineHeight());
    return a;
}

void Avsnittsformat::bruk(QTextBlockFormat &f) const
{
    f.setLeftMargin(venstreInnrykk * PxPerMm);
    f.setRightMargin(hoyreInnrykk * PxPerMm);
    f.setTextIndent(forsteLinje * PxPerMm);
    f.setTopMargin(avstandFor * PxPerPunkt);
    f.setBottomMargin(avstandEtter * PxPerPunkt);
    // 100 goes back as single spacing rather than a proportional 100.
    if (linjehoyde == 100)
        f.setLineHeight(0, QTextBlockFormat::SingleHeight);
    else
        f.setLineHeight(linjehoyde, QTextBlockFormat::ProportionalHeight);
}

namespace Tabulatorer {

namespace {
constexpr double PxPerCm = 96.0 / 2.54;
}

QString tekst(const QList<QTextOption::Tab> &tabulatorer)
{
    const QLocale norsk(QLocale::NorwegianBokmal);
    QStringList deler;
    for (const QTextOption::Tab &t : tabulatorer) {
        // Centimetres with a decimal comma and at most four significant digits: 94.49 px gives
        // "2,5". Only right and centre stops get a letter.
        QString del = norsk.toString(t.position / PxPerCm, 'g', 4);
        if (t.type == QTextOption::RightTab)
            del += QLatin1Char('h');
        else if (t.type == QTextOption::CenterTab)
            del += QLatin1Char('s');
        deler << del;
    }
    return deler.join(QStringLiteral("; "));
}

std::optional<QList<QTextOption::Tab>> les(const QString &tekst)
{
    QList<QTextOption::Tab> tabulatorer;
    for (QString del : tekst.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        del = del.trimmed().toLower();
        if (del.isEmpty())
            continue;
        QTextOption::TabType type = QTextOption::LeftTab;
        if (del.endsWith(QLatin1Char('h')))
            type = QTextOption::RightTab;
        else if (del.endsWith(QLatin1Char('s')))
            type = QTextOption::CenterTab;
        // A trailing letter must be v, h or s. With "v" the stop stays left; any other letter
        // makes the whole text invalid.
        if (del.back().isLetter()) {
            if (!del.endsWith(QLatin1Char('v')) && type == QTextOption::LeftTab)
                return std::nullopt;
            del.chop(1);
        }
        bool ok = false;
        // Both comma and point work as the decimal sign: "2,5h" is a right stop at 2.5 cm, about
        // 94.5 px. A part that is not a number or is negative rejects the whole text.
        const double cm = del.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || cm < 0)
            return std::nullopt;
        tabulatorer << QTextOption::Tab(cm * PxPerCm, type);
    }
    // Sorted by position; stops at the same position are all kept.
    std::sort(tabulatorer.begin(), tabulatorer.end(),
              [](const QTextOption::Tab &a, const QTextOption::Tab &b) { return a.position < b.position; });
    return tabulatorer;
}

}
