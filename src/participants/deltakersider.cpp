/*
 * Maps each page of the participant screen to its caption and to whether the user's rights show
 * it. synlige filters a list of pages through tillatt.
 */
#include "deltakersider.h"

namespace DeltakerSider {

QString tekst(DeltakerSide side)
{
    switch (side) {
    case DeltakerSide::Informasjon: return QStringLiteral("Informasjon");
    case DeltakerSide::Loggforing: return QStringLiteral("Loggføring");
    case DeltakerSide::Tiltaksordning: return QStringLiteral("Tiltaksordning");
    case DeltakerSide::Turnus: return QStringLiteral("Turnus");
    case DeltakerSide::Fraversforing: return QStringLiteral("Fraværsføring");
    case DeltakerSide::Bakgrunn: return QStringLiteral("Bakgrunn && utdannelse");
    case DeltakerSide::Diagnose: return QStringLiteral("Tilpasning && Diagnose");
    case DeltakerSide::Evaluering: return QStringLiteral("Evaluering");
    case DeltakerSide::Hendelseslogg: return QStringLiteral("Hendelseslogg");
    }
    // Reached only for a value outside the enumerators, which gets an empty caption.
    return {};
}

bool tillatt(DeltakerSide side, const AktivTilgang &tilgang)
{
    switch (side) {
    case DeltakerSide::Informasjon:
    case DeltakerSide::Turnus:
    case DeltakerSide::Hendelseslogg:
        return true;
    case DeltakerSide::Loggforing: return tilgang.Logg;
    case DeltakerSide::Tiltaksordning: return tilgang.Tiltak;
    case DeltakerSide::Fraversforing: return tilgang.Fraver;
    case DeltakerSide::Bakgrunn: return tilgang.Bakgrunn;
    case DeltakerSide::Diagnose: return tilgang.Diagnose;
    // Evaluering stays hidden whatever the rights are.
    case DeltakerSide::Evaluering: return false;
    }
    // A value outside the enumerators is not shown.
    return false;
}

// Keeps the given order and any duplicates. Example: with bygde [Informasjon, Loggforing,
// Evaluering] and Logg false, the result is [Informasjon].
QList<DeltakerSide> synlige(const QList<DeltakerSide> &bygde, const AktivTilgang &tilgang)
{
    QList<DeltakerSide> s;
    for (DeltakerSide side : bygde) {
        if (tillatt(side, tilgang))
            s.append(side);
    }
    return s;
}

}
