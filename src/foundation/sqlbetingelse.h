#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

class QSqlQuery;

// A list's condition built from parts joined by AND, with every value bound:
// the text holds only placeholders (":hvor1", ":hvor2", ...) that this
// object hands out, and verdier() the values that go with them.
class SqlBetingelse
{
public:
    // A placeholder for the value, to be used in a part given to leggTil.
    QString nyParameter(const QVariant &verdi);
    // A part written by the program (never containing outside text).
    void leggTil(const QString &del);

    // The search text as a substring of any of the columns, ignoring letter
    // case over all of Unicode ("ø" finds "Ø"); "%", "_", "*" and
    // apostrophes are plain characters. An empty (or blank) text adds
    // nothing. Columns are plain names, optionally with a table alias
    // ("k.Etternavn"); any other column refuses the search (false, logged).
    bool leggTilSok(const QStringList &kolonner, const QString &sokeTekst);

    bool tom() const { return m_deler.isEmpty(); }
    // "a AND b", or "" without parts.
    QString tekst() const;
    // "WHERE a AND b", or "" without parts: an empty condition installs no WHERE.
    QString hvor() const;
    const QVariantMap &verdier() const { return m_verdier; }
    void bind(QSqlQuery &query) const;

private:
    QStringList m_deler;
    QVariantMap m_verdier;
};
