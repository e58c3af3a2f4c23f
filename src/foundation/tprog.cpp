/*
 * Builds the record's fixed starting values and holds the single program-wide instance that prog()
 * returns.
 */
#include "tprog.h"

TProg TProg::medFasteVerdier()
{
    TProg p;
    p.Tittel = QStringLiteral("Vekra Tiltak");
    p.Versjon = QStringLiteral("5.5.2");
    p.Datert = QStringLiteral("25.09.2014");
    p.KreverDataVersjon = QStringLiteral("v561");
    p.KreverSystemVersjon = QStringLiteral("v561");
    p.Loggfil = QStringLiteral("Tiltak.log");
    p.LoggNiva = -1;
    return p;
}

TProg &prog()
{
    // A function-local static is built on the first call to prog(), and every later call returns
    // the same object.
    static TProg instance = TProg::medFasteVerdier();
    return instance;
}
