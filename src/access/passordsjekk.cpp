#include "passordsjekk.h"

#include "foundation/passwordhash.h"

#include <QCryptographicHash>

#include <sodium.h>

namespace {

// Equal-length digests compared without an early exit, so the time does not
// tell how much of a guess was right.
bool likeIKonstantTid(const QString &a, const QString &b)
{
    const QByteArray da = QCryptographicHash::hash(a.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray db = QCryptographicHash::hash(b.toUtf8(), QCryptographicHash::Sha256);
    return sodium_memcmp(da.constData(), db.constData(), static_cast<size_t>(da.size())) == 0;
}

// Old plain values lived in a fixed-width column that pads with blanks, so
// trailing blanks never told two of them apart.
QString utenHaleblanke(const QString &tekst)
{
    qsizetype n = tekst.size();
    while (n > 0 && tekst.at(n - 1) == QLatin1Char(' '))
        --n;
    return tekst.left(n);
}

QString foldetNavn(const QString &navn)
{
    return navn.trimmed().normalized(QString::NormalizationForm_C).toCaseFolded();
}

}

namespace PassordSjekk {

Utfall sjekk(const QString &skrevet, const QString &lagret)
{
    if (skrevet.isEmpty()) {
        brukTid(skrevet);
        return Utfall::Feil;
    }
    if (PasswordHash::erHash(lagret))
        return PasswordHash::stemmer(skrevet, lagret) ? Utfall::Riktig : Utfall::Feil;

    brukTid(skrevet);
    // An empty stored value is no password: it never lets anyone in.
    const QString gammel = PasswordHash::gammeltPassord(lagret);
    if (gammel.isEmpty() || !likeIKonstantTid(utenHaleblanke(skrevet), gammel))
        return Utfall::Feil;
    return Utfall::RiktigMenGammel;
}

void brukTid(const QString &skrevet)
{
    PasswordHash::brukTidSomSjekk(skrevet);
}

bool sammeBrukernavn(const QString &skrevet, const QString &lagret)
{
    return foldetNavn(skrevet) == foldetNavn(lagret);
}

}
