/*
 * Turns one row of the login query into the user record and copies the company defaults into the
 * program record. Every field is read by its column name, so the names here must match the aliases
 * in InnloggingsSporring, such as BedriftStilsett, Skrift and BedriftTid.
 */
#include "innloggingsdata.h"

#include "foundation/postverdi.h"

namespace InnloggingsData {

namespace {

// QSqlRecord::value with a name the record lacks gives an invalid QVariant instead of failing, so
// a column missing from the query reaches the PostVerdi helpers as an invalid value.
QVariant verdi(const QSqlRecord &rad, const char *navn)
{
    return rad.value(QLatin1String(navn));
}

}

TBrukerInfo brukerInfo(const QSqlRecord &rad)
{
    using namespace PostVerdi;
    TBrukerInfo b;
    b.Id = heltall(verdi(rad, "Id"));
    b.Navn = tekst(verdi(rad, "Brukernavn"));
    b.KontaktId = heltall(verdi(rad, "KontaktId"));
    b.AvdelingId = heltall(verdi(rad, "AvdelingId"));
    // Trimmed so that a person with only one of the two names gives that name without a stray
    // blank, and a user with no names gives an empty string.
    b.FulltNavn = (tekst(verdi(rad, "Fornavn")) + QLatin1Char(' ') + tekst(verdi(rad, "Etternavn"))).trimmed();
    b.BedriftNavn = tekst(verdi(rad, "BedriftNavn"));
    b.BedriftAdresse = tekst(verdi(rad, "BedriftAdresse"));
    b.BedriftSted = tekst(verdi(rad, "BedriftSted"));
    b.GruppeMeny = heltall(verdi(rad, "GruppeMeny"));
    b.GruppeSkjerm = heltall(verdi(rad, "GruppeSkjerm"));
    b.Tilgang = heltall(verdi(rad, "Tilgang"));
    b.EpostUser = tekst(verdi(rad, "EpostUser"));
    b.EpostHost = tekst(verdi(rad, "EpostHost"));
    b.EpostAdresse = tekst(verdi(rad, "EpostAdresse"));
    b.AktivtStilsettId = heltall(verdi(rad, "BedriftStilsett"));
    b.LagreEditor = logisk(verdi(rad, "LagreEditor"));
    b.LagreEditorMinutt = heltall(verdi(rad, "LagreEditorMinutt"));
    b.FletteKlammer = logisk(verdi(rad, "FletteKlammer"));
    b.FletteFarge = logisk(verdi(rad, "FletteFarge"));
    b.Skrift = tekst(verdi(rad, "Skrift"));
    // An empty font name falls back to Arial. Below, a size that reads as zero falls back to 10.
    if (b.Skrift.isEmpty())
        b.Skrift = QStringLiteral("Arial");
    b.SkriftStorrelse = Decimal4::fromVariant(verdi(rad, "SkriftStorrelse"));
    if (b.SkriftStorrelse.isZero())
        b.SkriftStorrelse = Decimal4::fromInt(10);
    return b;
}

void fyllProg(TProg &prog, const QSqlRecord &rad)
{
    prog.StdTimer = Decimal4::fromVariant(verdi(rad, "BedriftTid"));
    // The picture folder is built from DataMappe, not read from the row, so DataMappe must already
    // be set and end in a separator: "/data/" gives "/data/Bilder/".
    prog.Bildemappe = prog.DataMappe + QStringLiteral("Bilder/");
    prog.Inaktiv = PostVerdi::logisk(verdi(rad, "Inaktiv"));
    prog.InaktivMinutt = PostVerdi::heltall(verdi(rad, "InaktivMinutt"));
}

}
