/*
 * Picks the user row for a typed name and checks the password against that row only, through
 * PassordSjekk. When no row matches, PassordSjekk::brukTid still spends time on the password, so
 * an unknown name takes about as long to answer as a wrong password.
 */
#include "innloggingsvurdering.h"

#include "passordsjekk.h"
#include "foundation/postverdi.h"

namespace InnloggingsVurdering {

namespace {

bool kanLoggeInn(const QSqlRecord &rad)
{
    // The query already leaves these rows out, but vurder takes any list of rows, so each row is
    // tested here again.
    return !PostVerdi::logisk(rad.value(QStringLiteral("Sperret")))
        && !PostVerdi::logisk(rad.value(QStringLiteral("Deleted")));
}

const QSqlRecord *finnBruker(const QList<QSqlRecord> &rader, const QString &brukernavn)
{
    // Only the typed name is trimmed: " Admin " looks for "Admin", while stored names are compared
    // as they are.
    const QString typed = brukernavn.trimmed();
    // A row without a name (a user being created) is never a match.
    if (typed.isEmpty())
        return nullptr;
    const QSqlRecord *forste = nullptr;
    for (const QSqlRecord &rad : rader) {
        if (!kanLoggeInn(rad))
            continue;
        const QString lagret = PostVerdi::tekst(rad.value(QStringLiteral("Brukernavn")));
        if (lagret.isEmpty() || !PassordSjekk::sammeBrukernavn(typed, lagret))
            continue;
        // An exact match returns at once. A looser match, say "admin" when "Admin" was typed, is
        // only remembered if it is the first, and is used when no exact match follows.
        if (lagret == typed)
            return &rad;
        if (!forste)
            forste = &rad;
    }
    return forste;
}

}

Resultat vurder(const QList<QSqlRecord> &rader, const QString &brukernavn, const QString &passord)
{
    const QSqlRecord *bruker = finnBruker(rader, brukernavn);
    if (!bruker) {
        PassordSjekk::brukTid(passord);
        return {};
    }
    // The typed password goes on untrimmed: blanks may be part of it.
    const QString lagret = bruker->value(QStringLiteral("Passord")).toString();
    switch (PassordSjekk::sjekk(passord, lagret)) {
    case PassordSjekk::Utfall::Riktig:
        return {Utfall::Ok, *bruker};
    case PassordSjekk::Utfall::RiktigMenGammel:
        return {Utfall::OkMaaHashes, *bruker};
    case PassordSjekk::Utfall::Feil:
        break;
    }
    return {};
}

}
