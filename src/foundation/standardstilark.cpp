/*
 * Holds the built-in style sheet as text and parses it with the same reader that handles stored
 * sheets, so the default set and any saved set take one path into a style collection.
 */
#include "standardstilark.h"

#include "stilark.h"

namespace Standardstilark {

QString tekst()
{
    return QStringLiteral(
        "vtstil 1\n"
        "vtNormal { skrift: Verdana; storrelse: 10; farge: #000000 }\n"
        "vtOverskrift1 { skrift: Verdana; storrelse: 18; fet; farge: #000000; luft-over: 173; luft-under: 58 }\n"
        "vtOverskrift2 { skrift: Verdana; storrelse: 15; fet; farge: #000000; luft-over: 173; luft-under: 58 }\n"
        "vtOverskrift3 { skrift: Verdana; storrelse: 11; fet; farge: #000000; luft-over: 173; luft-under: 58 }\n"
        "vtIngress { skrift: Verdana; storrelse: 11; fet; kursiv; farge: #000000 }\n"
        "vtLedetekst { skrift: Verdana; storrelse: 8; farge: #000000; luft-under: 58 }\n"
        "vtFlettefelt { skrift: Verdana; storrelse: 10; fet; farge: #008000 }\n"
        "vtCelleLedetekst { skrift: Verdana; storrelse: 10; fet; farge: #000000; bakgrunn: #cce6cc; luft-over: 29; luft-under: 29 }\n"
        "vtCelleTittel { skrift: Verdana; storrelse: 10; fet; bakgrunn: #99cc99; luft-over: 86; luft-under: 86 }\n"
        "vtSkrivefelt { skrift: Verdana; storrelse: 10; fet; farge: #008000 }\n"
        "vtPunktliste { skrift: Verdana; storrelse: 10; farge: #000000; innrykk-venstre: 360; innrykk-forste: -360 }\n"
        "vtNummerliste { skrift: Verdana; storrelse: 10; farge: #000000; innrykk-venstre: 360; innrykk-forste: -360 }\n");
}

Stilsamling samling()
{
    QString feil;
    // The text is fixed, so a parse error here means the text and the reader disagree. Q_ASSERT_X
    // stops debug builds with the reason, while release builds fall through to an empty collection
    // via value_or.
    const auto stiler = Stilark::les(tekst(), &feil);
    Q_ASSERT_X(stiler, "Standardstilark", qPrintable(feil));
    return Stilsamling(stiler.value_or(QList<Avsnittsstil>()));
}

}
