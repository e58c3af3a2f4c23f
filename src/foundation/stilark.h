#pragma once

#include "avsnittsstil.h"

#include <QList>
#include <QString>

#include <optional>

// The text form of a style set, as d_Systemstiler.Stilverdi stores it: a
// version line, then one rule per style, on as many lines as wanted:
//
//     vtstil 1
//     vtOverskrift1 { skrift: Verdana; storrelse: 18; fet; farge: #000000;
//                     luft-over: 173; luft-under: 58 }
//
// Sizes are points; spacing and indents twips. Properties: skrift,
// storrelse, fet, kursiv, understreket, farge, bakgrunn (#rrggbb), luft-over,
// luft-under, innrykk-venstre, innrykk-forste, justering (venstre, sentrert,
// hoyre, blokk). A style names only what it sets; "fet" and "kursiv" absent
// mean plain. An empty text is an empty set.
namespace Stilark {

inline const QString Versjonslinje = QStringLiteral("vtstil 1");

// The styles of the text, in its order; nullopt with a Norwegian reason in
// *feil when the text is not a sheet this version reads.
std::optional<QList<Avsnittsstil>> les(const QString &tekst, QString *feil);
// The text of the styles, one rule per line; les() gives them back.
QString skriv(const QList<Avsnittsstil> &stiler);

}
