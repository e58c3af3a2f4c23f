#pragma once

#include <QList>
#include <QString>
#include <QTextOption>

class QTextBlockFormat;

// The paragraph dialog's measures, in millimetres and points, read from and
// written to a paragraph's format. Line height in per cent of single
// spacing (100 = single).
struct Avsnittsformat
{
    double venstreInnrykk = 0;
    double hoyreInnrykk = 0;
    double forsteLinje = 0;
    double avstandFor = 0;
    double avstandEtter = 0;
    int linjehoyde = 100;

    static Avsnittsformat fra(const QTextBlockFormat &f);
    void bruk(QTextBlockFormat &f) const;
};

// Tab stops as the dialog writes them: positions in centimetres, separated
// by ";", each followed by "v", "h" or "s" for left, right or centre
// ("2,5; 8h").
namespace Tabulatorer {
QString tekst(const QList<QTextOption::Tab> &tabulatorer);
// nullopt when a part is not a position.
std::optional<QList<QTextOption::Tab>> les(const QString &tekst);
}
