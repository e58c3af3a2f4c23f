#pragma once

#include <QList>
#include <QString>

class QTextBlock;

// One word of a paragraph to check: where it stands in the paragraph.
struct Ordforekomst
{
    int start = 0;     // in the paragraph
    int lengde = 0;
    QString ord;

    bool operator==(const Ordforekomst &) const = default;
};

// Splits a paragraph into the words a spelling check looks at. Left out:
// merge fields (their text is a field name or a merged value), e-mail and
// web addresses, and anything with a digit in it (numbers, dates, "3a").
// A word may hold inner hyphens and apostrophes ("NAV-kontoret").
namespace Ordoppdeling {

QList<Ordforekomst> ord(const QTextBlock &avsnitt);
// The same for plain text without merge fields.
QList<Ordforekomst> ord(const QString &tekst);

}
