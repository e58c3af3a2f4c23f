/*
 * Collects the parts of a WHERE condition together with their bound values. nyParameter hands out
 * a fresh placeholder and stores its value, leggTil and leggTilSok add parts, and tekst/hvor join
 * the parts with AND. A caller puts the hvor() text into its statement, prepares the statement,
 * then calls bind so each placeholder gets its value.
 */
#include "sqlbetingelse.h"

#include "sqlidentifikator.h"

#include "foundation/logfile.h"

#include <QSqlQuery>

namespace {

// A column is one or two dot-separated parts, each a plain identifier: "k.Etternavn" passes, while
// "a.b.c" and "k." fail.
bool erKolonne(const QString &kolonne)
{
    const QStringList deler = kolonne.split(QLatin1Char('.'));
    if (deler.size() > 2)
        return false;
    for (const QString &del : deler) {
        if (!SqlIdentifikator::gyldig(del))
            return false;
    }
    return true;
}

}

QString SqlBetingelse::nyParameter(const QVariant &verdi)
{
    // Numbered from the map's size, so the first placeholder is ":hvor1" and the next ":hvor2".
    const QString navn = QStringLiteral(":hvor") + QString::number(m_verdier.size() + 1);
    m_verdier.insert(navn, verdi);
    return navn;
}

void SqlBetingelse::leggTil(const QString &del)
{
    if (!del.trimmed().isEmpty())
        m_deler.append(del);
}

bool SqlBetingelse::leggTilSok(const QStringList &kolonner, const QString &sokeTekst)
{
    const QString sok = sokeTekst.trimmed();
    if (sok.isEmpty())
        return true;
    if (kolonner.isEmpty())
        return false;
    for (const QString &k : kolonner) {
        if (!erKolonne(k)) {
            SkrivLogg(QStringLiteral("!FEIL! - Ugyldig kolonnenavn i søk: ") + k, 1);
            return false;
        }
    }
    QStringList treff;
    // Each column gets its own placeholder with the same text: on an empty condition, k.Fornavn,
    // k.Etternavn and "ola" give "(vt_inneholder(k.Fornavn, :hvor1) OR vt_inneholder(k.Etternavn,
    // :hvor2))".
    for (const QString &k : kolonner)
        treff.append(QStringLiteral("vt_inneholder(") + k + QStringLiteral(", ") + nyParameter(sok) + QLatin1Char(')'));
    m_deler.append(QLatin1Char('(') + treff.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
    return true;
}

QString SqlBetingelse::tekst() const
{
    return m_deler.join(QStringLiteral(" AND "));
}

QString SqlBetingelse::hvor() const
{
    return tom() ? QString() : QStringLiteral("WHERE ") + tekst();
}

void SqlBetingelse::bind(QSqlQuery &query) const
{
    for (auto it = m_verdier.cbegin(); it != m_verdier.cend(); ++it)
        query.bindValue(it.key(), it.value());
}
