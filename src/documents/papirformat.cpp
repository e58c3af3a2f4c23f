/*
 * Lists the fixed paper sizes in twips and finds one by its measures.
 */
#include "papirformat.h"

#include <cstdlib>

QList<Papirformat> Papirformat::alle()
{
    return {
        {QStringLiteral("A4"), 11906, 16838},
        {QStringLiteral("A5"), 8391, 11906},
        {QStringLiteral("A3"), 16838, 23811},
        {QStringLiteral("Letter"), 12240, 15840},
        {QStringLiteral("Legal"), 12240, 20160},
    };
}

std::optional<Papirformat> Papirformat::med(int bredde, int hoyde)
{
    // Matching allows 2 twips either way and returns the first hit in list order. For example,
    // 11905 by 16840 gives A4.
    for (const Papirformat &p : alle())
        if (std::abs(p.bredde - bredde) <= 2 && std::abs(p.hoyde - hoyde) <= 2)
            return p;
    return std::nullopt;
}
