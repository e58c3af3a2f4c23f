/*
 * Gives the page names in display order and maps a name to its caption by its position in that
 * list.
 */
#include "deltakerutvalg.h"

QStringList Deltakerutvalg::sider()
{
    return {Navn, Mine, PrSaksbeh, Ansvarlig, Arbeidsleder, Status, Ordning, Avdeling, Venteliste};
}

QString Deltakerutvalg::tekst(const QString &side)
{
    // tekster must stay parallel to sider(): tabsMine sits at index 1 and so gets "Mine ansatte".
    // An unknown name gives index -1 and therefore an empty string.
    static const QStringList tekster {
        QStringLiteral("Søk blant alle"),     QStringLiteral("Mine ansatte"),   QStringLiteral("Per saksbehandler"),
        QStringLiteral("Per ansvarlig"),      QStringLiteral("Per arbeidsleder"), QStringLiteral("Per status"),
        QStringLiteral("Per tiltaksordning"), QStringLiteral("Per avdeling"),   QStringLiteral("På venteliste"),
    };
    const qsizetype i = sider().indexOf(side);
    return i < 0 ? QString() : tekster.at(i);
}
