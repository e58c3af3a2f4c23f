#pragma once

#include "access/aktivtilgang.h"

#include <QList>
#include <QString>

// The pages of the participant screen, in their order.
enum class DeltakerSide {
    Informasjon,
    Loggforing,
    Tiltaksordning,
    Turnus,
    Fraversforing,
    Bakgrunn,
    Diagnose,
    Evaluering,
    Hendelseslogg,
};

// Which pages the rights show. The write right hides nothing; it only
// locks what the pages offer.
namespace DeltakerSider {

// The caption ("Bakgrunn && utdannelse": the doubled ampersand shows as one).
QString tekst(DeltakerSide side);

// Shown by the rights: "Loggføring", "Tiltaksordning", "Bakgrunn && utdannelse",
// "Tilpasning && Diagnose" and "Fraværsføring" need Logg, Tiltak, Bakgrunn,
// Diagnose and Fraver; "Informasjon", "Turnus" and "Hendelseslogg" always;
// "Evaluering" never.
bool tillatt(DeltakerSide side, const AktivTilgang &tilgang);

// Of `bygde` (the pages the screen has), those the rights show, in order.
QList<DeltakerSide> synlige(const QList<DeltakerSide> &bygde, const AktivTilgang &tilgang);

}
