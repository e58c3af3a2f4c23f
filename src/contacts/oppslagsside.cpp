/*
 * Builds what the lookup dialog shows for each mode by filling a default page, so any field a mode
 * leaves unset keeps its default (no hint, no extra column, a search field and a single pick). The
 * three staff modes share one helper and differ only in whether several rows may be picked.
 */
#include "oppslagsside.h"

namespace {

const QString PersonHint = QStringLiteral("Søk etter fornavn, etternavn eller fødselsdato ...");

// The staff page shares the contact page's search hint and birth-date column but has its own label
// and empty-list text. kanVelgeFlere stays false here, so each staff mode sets it for itself.
Oppslagsside personale()
{
    Oppslagsside s;
    s.tittel = QStringLiteral("personale");
    s.sokeEtikett = QStringLiteral("Søk etter ansatt");
    s.sokeHint = PersonHint;
    s.ekstraKolonne = QStringLiteral("Fodselsdato");
    s.ekstraTittel = QStringLiteral("Født");
    s.tomListe = QStringLiteral("Ingen personale funnet");
    return s;
}

}

Oppslagsside Oppslagsside::For(OppslagModus modus)
{
    Oppslagsside s;
    switch (modus) {
    case OppslagModus::Person:
        s.tittel = QStringLiteral("kontakt");
        s.sokeEtikett = QStringLiteral("Søk etter kontakt");
        s.sokeHint = PersonHint;
        s.ekstraKolonne = QStringLiteral("Fodselsdato");
        s.ekstraTittel = QStringLiteral("Født");
        s.tomListe = QStringLiteral("Ingen kontakter funnet");
        break;
    case OppslagModus::Deltaker:
        // Deltaker and PersonalMedBruker allow several picks, while Personal keeps the helper's
        // single pick.
        s = personale();
        s.kanVelgeFlere = true;
        break;
    case OppslagModus::Personal:
        s = personale();
        break;
    case OppslagModus::PersonalMedBruker:
        s = personale();
        s.kanVelgeFlere = true;
        break;
    case OppslagModus::Firma:
        s.tittel = QStringLiteral("firma");
        s.sokeEtikett = QStringLiteral("Søk etter firma");
        s.sokeHint = QStringLiteral("Søk etter firmanavn eller org.nr ...");
        // The organisation number is read from the PersonNr column, only titled differently for
        // organisations.
        s.ekstraKolonne = QStringLiteral("PersonNr");
        s.ekstraTittel = QStringLiteral("Organisasjonsnr.");
        s.tomListe = QStringLiteral("Ingen firma funnet");
        break;
    // Text templates get no search hint and no extra column, and harSok false removes the search
    // field; the label asks for a sort choice instead.
    case OppslagModus::Tekstmal:
        s.tittel = QStringLiteral("tekstmal");
        s.sokeEtikett = QStringLiteral("Velg sortering");
        s.tomListe = QStringLiteral("Ingen tekstmaler funnet");
        s.harSok = false;
        break;
    // Departments and merge fields leave ekstraKolonne empty, so only the name column is shown.
    case OppslagModus::Avdeling:
        s.tittel = QStringLiteral("avdeling");
        s.sokeEtikett = QStringLiteral("Søk etter avdeling");
        s.sokeHint = QStringLiteral("Søk etter navn på avdeling ...");
        s.tomListe = QStringLiteral("Ingen avdelinger funnet");
        s.kanVelgeFlere = true;
        break;
    case OppslagModus::Flettefelt:
        s.tittel = QStringLiteral("felt");
        s.sokeEtikett = QStringLiteral("Søk etter felt");
        s.sokeHint = QStringLiteral("Søk etter feltnavn ...");
        s.tomListe = QStringLiteral("Ingen felt funnet");
        s.kanVelgeFlere = true;
        break;
    }
    return s;
}
