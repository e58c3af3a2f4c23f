/*
 * Maps each start-up step to the Norwegian label the login window shows for it.
 */
#include "oppstartssteg.h"

QString oppstartsStegTekst(OppstartsSteg steg)
{
    switch (steg) {
    case OppstartsSteg::StarterOpp:
        return QStringLiteral("Starter opp");
    case OppstartsSteg::SjekkerTilkobling:
        return QStringLiteral("Sjekker databasetilkobling");
    case OppstartsSteg::SjekkerOppdateringer:
        return QStringLiteral("Sjekker for oppdateringer");
    case OppstartsSteg::Innlogging:
        return QStringLiteral("Innlogging");
    case OppstartsSteg::KontrollererDatabase:
        return QStringLiteral("Kontrollerer database");
    case OppstartsSteg::LasterInn:
        return QStringLiteral("Laster inn Vekra Tiltak");
    }
    // Reached only for a value outside the six enumerators, such as one cast from an int, and the
    // caller then gets an empty label.
    return {};
}
