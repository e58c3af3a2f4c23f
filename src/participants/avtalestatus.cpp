/*
 * Works out an agreement's status from its period and a given moment, and gives each status value
 * its display text.
 */
#include "avtalestatus.h"

namespace Avtalestatus {

int beregn(const QDate &fra, const QDate &til, const QDateTime &naa)
{
    int status = Venteliste;
    if (fra.isValid()) {
        const QDateTime start(fra, QTime(0, 0));
        if (naa < start)
            status = Planlagt;
        else if (!til.isValid() || naa <= QDateTime(til, QTime(0, 0)))
            status = IGang;
    }
    // An end date in the past wins over every other case: with naa at noon on the day of til, naa
    // is past til's midnight, so the result is Avsluttet.
    if (til.isValid() && naa > QDateTime(til, QTime(0, 0)))
        status = Avsluttet;
    return status;
}

QString tekst(int status)
{
    switch (status) {
    case FerdigBehandlet:
        return QStringLiteral("Vedtatt - Ferdig behandlet");
    case Planlagt:
        return QStringLiteral("Vedtatt - Planlagt");
    case IGang:
        return QStringLiteral("Vedtatt - I gang");
    case Avsluttet:
        return QStringLiteral("Vedtatt - Avsluttet");
    case Venteliste:
        return QStringLiteral("Venteliste");
    case Annulert:
        return QStringLiteral("Annulert");
    default:
        return {};
    }
}

}
