/*
 * Splits a form code at its first colon and checks the code part, and separately checks the shape
 * of a report's parameter list. Both report the reason through an optional out-string and return
 * false or nullopt. The text after the colon is only split off here, not checked.
 */
#include "skjemakode.h"

#include "postfilter.h"
#include "foundation/sqlidentifikator.h"

namespace {

bool erAsciiBokstavEllerSiffer(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool settFeil(QString *feil, const QString &grunn)
{
    if (feil)
        *feil = grunn;
    return false;
}

}

std::optional<Skjemakode> Skjemakode::tolk(const QString &tekst, QString *feil)
{
    // Only the first colon splits: "SDT:Id=5:x" gives the code "SDT" and "Id=5:x" after it.
    const qsizetype kolon = tekst.indexOf(QLatin1Char(':'));
    Skjemakode k;
    k.m_harKolon = kolon >= 0;
    k.m_kode = (k.m_harKolon ? tekst.left(kolon) : tekst).trimmed();
    k.m_etterKolon = k.m_harKolon ? tekst.mid(kolon + 1).trimmed() : QString();

    // The length is counted after trimming, so " SDT " passes as "SDT", while "" and ":x" fail
    // here.
    if (k.m_kode.isEmpty() || k.m_kode.size() > 10) {
        settFeil(feil, QStringLiteral("skjemakoden må ha 1 til 10 bokstaver eller sifre"));
        return std::nullopt;
    }
    for (const QChar c : k.m_kode) {
        if (!erAsciiBokstavEllerSiffer(c)) {
            settFeil(feil, QStringLiteral("skjemakoden kan bare ha bokstavene A-Z og sifre"));
            return std::nullopt;
        }
    }
    return k;
}

bool Skjemakode::gyldigeRapportparametre(const QString &tekst, QString *feil)
{
    if (tekst.trimmed().isEmpty())
        return true;
    // An empty piece, as after the trailing comma of "a=1,", has no "=" and fails.
    for (const QString &del : tekst.split(QLatin1Char(','))) {
        const qsizetype lik = del.indexOf(QLatin1Char('='));
        if (lik < 0)
            return settFeil(feil, QStringLiteral("rapportparameteren mangler \"=\""));
        const QString navn = del.left(lik).trimmed();
        bool erTall = false;
        const int nummer = navn.toInt(&erTall);
        // A numeric key must be 1 or more ("0=x" fails). Any other key must pass the identifier
        // check. Values are never checked.
        if (erTall ? nummer < 1 : !SqlIdentifikator::gyldig(navn))
            return settFeil(feil, QStringLiteral("ugyldig navn på rapportparameter"));
    }
    return true;
}
