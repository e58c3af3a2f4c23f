#pragma once

#include <QVariant>

class QSqlQuery;

// Values bound to a statement, either by name (":Id") or by position ("?").
// Every value from a user, a record or the clock goes into SQL this way, so
// statement texts stay constant and never carry data.
class SqlParametre
{
public:
    SqlParametre() = default;
    SqlParametre(const QVariantMap &navngitte) : m_navngitte(navngitte) {}
    SqlParametre(const QVariantList &posisjonelle) : m_posisjonelle(posisjonelle) {}

    bool tom() const { return m_navngitte.isEmpty() && m_posisjonelle.isEmpty(); }
    const QVariantMap &navngitte() const { return m_navngitte; }
    const QVariantList &posisjonelle() const { return m_posisjonelle; }

    // Binds to a prepared query; names may be given with or without the colon.
    void bind(QSqlQuery &query) const;
    // Runs the statement with these values. Without values the text runs as
    // it is: PostgreSQL cannot prepare schema statements (CREATE, ALTER ...).
    // Refuses (false, nothing run) a text of more than one statement.
    bool kjor(QSqlQuery &query, const QString &sql) const;

    bool operator==(const SqlParametre &other) const = default;

private:
    QVariantMap m_navngitte;
    QVariantList m_posisjonelle;
};
