/*
 * Reads a "column=number" text into a Postfilter and refuses anything else, giving the reason. An
 * accepted filter is rendered back either as history text or as a condition with one bound value.
 */
#include "postfilter.h"

#include "foundation/sqlidentifikator.h"

#include <limits>

namespace {

// ASCII only, because QChar::isDigit would also accept digits of other scripts.
bool erAsciiSiffer(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

std::optional<Postfilter> avvis(QString *feil, const QString &grunn)
{
    if (feil)
        *feil = grunn;
    return std::nullopt;
}

}

std::optional<Postfilter> Postfilter::tolk(const QString &tekst, QString *feil)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return Postfilter();

    // The first "=" splits the text; in "Id=5=6" the number part "5=6" fails the digit test.
    const qsizetype lik = t.indexOf(QLatin1Char('='));
    if (lik < 0)
        return avvis(feil, QStringLiteral("postfilteret mangler \"=\""));
    const QString kolonne = t.left(lik).trimmed();
    const QString tall = t.mid(lik + 1).trimmed();

    if (!SqlIdentifikator::gyldig(kolonne))
        return avvis(feil, QStringLiteral("ugyldig kolonnenavn i postfilteret"));
    // Ten digits can hold every int (2147483647), so the qint64 sum cannot overflow before the
    // range test. A sign is not a digit, so "Id=-1" is refused.
    if (tall.isEmpty() || tall.size() > 10)
        return avvis(feil, QStringLiteral("postfilteret må ha et helt tall etter \"=\""));
    qint64 verdi = 0;
    for (const QChar c : tall) {
        if (!erAsciiSiffer(c))
            return avvis(feil, QStringLiteral("postfilteret må ha et helt tall etter \"=\""));
        verdi = verdi * 10 + (c.unicode() - u'0');
    }
    if (verdi > std::numeric_limits<int>::max())
        return avvis(feil, QStringLiteral("tallet i postfilteret er for stort"));
    return Postfilter(kolonne, int(verdi));
}

QString Postfilter::tekst() const
{
    if (tom())
        return {};
    return m_kolonne + QLatin1Char('=') + QString::number(m_verdi);
}

QString Postfilter::sqlBetingelse() const
{
    // The column passed SqlIdentifikator::gyldig when the filter was read; the screen
    // checks it against its own columns before it uses this.
    if (tom())
        return {};
    return m_kolonne + QStringLiteral(" = :postfilter");
}

QVariantMap Postfilter::sqlVerdier() const
{
    if (tom())
        return {};
    // The key matches the placeholder that sqlBetingelse writes.
    return {{QStringLiteral(":postfilter"), m_verdi}};
}
