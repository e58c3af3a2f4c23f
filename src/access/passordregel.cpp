/*
 * Counts a password's user-perceived characters and tests the count against the minimum length.
 */
#include "passordregel.h"

#include <QTextBoundaryFinder>

namespace Passordregel {

int antallTegn(const QString &passord)
{
    QTextBoundaryFinder grenser(QTextBoundaryFinder::Grapheme, passord);
    int antall = 0;
    // Each step to the next grapheme boundary counts one character, and the loop ends when no
    // boundary is left, so an empty text counts 0.
    while (grenser.toNextBoundary() > 0)
        ++antall;
    return antall;
}

bool oppfylt(const QString &passord)
{
    return antallTegn(passord) >= MinsteAntallTegn;
}

QString brudd()
{
    return QStringLiteral("Passordet må ha minst %1 tegn.").arg(MinsteAntallTegn);
}

}
