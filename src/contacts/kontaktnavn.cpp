/*
 * Formats the listed name of a contact in C++ and, for queries, as matching SQL expressions.
 */
#include "kontaktnavn.h"

QString KontaktNavn(bool person, const QString &fornavn, const QString &etternavn)
{
    const QString etter = etternavn.trimmed();
    const QString for_ = fornavn.trimmed();
    // KontaktNavn(true, " A ", "B ") gives "B, A". With person false, or with an empty first name,
    // it gives "B".
    if (!person || for_.isEmpty())
        return etter;
    return etter + QStringLiteral(", ") + for_;
}

QString KontaktNavnSql(const QString &alias)
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    // A NULL Person flag is treated as a person, so such a row gets the ", Fornavn" part when it
    // has a first name.
    return QStringLiteral("COALESCE(TRIM(%1Etternavn), '') || CASE WHEN COALESCE(%1Person, TRUE) = TRUE "
                          "AND COALESCE(TRIM(%1Fornavn), '') <> '' THEN ', ' || TRIM(%1Fornavn) ELSE '' END")
        .arg(a);
}

QString KontaktFulltNavnSql(const QString &alias)
{
    return QStringLiteral("TRIM(COALESCE(TRIM(%1.Fornavn), '') || ' ' || COALESCE(TRIM(%1.Etternavn), ''))").arg(alias);
}
