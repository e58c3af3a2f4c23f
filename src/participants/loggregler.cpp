/*
 * Rules for what one user may do with journal entries, written as checks on an entry's owner and
 * lock flag, plus the validation of the hour, minute and distance cells. Each check takes the
 * entry as a Post and the acting user's Id. sjekkTid writes the value to store through its out
 * parameter only when it returns an empty message; on an error the out parameter is left
 * untouched.
 */
#include "loggregler.h"

#include <algorithm>
#include <cmath>

namespace Loggregler {

bool sperret(const Post &post, int brukerId)
{
    return post.privat && post.brukerId != brukerId;
}

bool kanKopiere(const Post &post, int brukerId)
{
    return !sperret(post, brukerId);
}

bool kanLase(const Post &post, int brukerId)
{
    // True only for the entry's owner, and never for user Id 0, even on an entry whose BrukerId is
    // 0.
    return brukerId != 0 && post.brukerId == brukerId;
}

bool kanSlette(const QList<Post> &poster, int brukerId, int tilgang)
{
    if (poster.isEmpty())
        return false;
    // A leader may delete any non-empty selection; any other user may delete it only when they own
    // every entry in it.
    if (tilgang == LederTilgang)
        return true;
    return std::all_of(poster.cbegin(), poster.cend(), [brukerId](const Post &p) { return p.brukerId == brukerId; });
}

QString sjekkTid(Tidsfelt felt, const QVariant &verdi, QVariant *lagres)
{
    const bool tekst = verdi.typeId() == QMetaType::QString;
    if (verdi.isNull() || (tekst && verdi.toString().trimmed().isEmpty())) {
        *lagres = QVariant(QMetaType::fromType<double>());
        return {};
    }
    bool ok = true;
    double tall = 0;
    if (tekst) {
        QString t = verdi.toString().trimmed();
        // A decimal comma is accepted, so "1,5" becomes 1.5; text that does not parse, or parses
        // to an infinite value, gets the error message.
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        tall = t.toDouble(&ok);
    } else {
        tall = verdi.toDouble(&ok);
    }
    if (!ok || !std::isfinite(tall))
        return QStringLiteral("\"") + verdi.toString().trimmed() + QStringLiteral("\" er ikke et gyldig tall.");
    switch (felt) {
    case Tidsfelt::Timer:
        if (tall < 0)
            return QStringLiteral("Antall timer kan ikke være negativt.");
        break;
    case Tidsfelt::Minutter:
        if (tall < 0)
            return QStringLiteral("Antall minutter kan ikke være negativt.");
        if (tall > 59)
            return QStringLiteral("Antall minutter kan ikke være mer enn 59.");
        break;
    case Tidsfelt::Km:
        if (tall < 0)
            return QStringLiteral("Antall kilometer kan ikke være negativt.");
        break;
    }
    *lagres = tall;
    return {};
}

}
