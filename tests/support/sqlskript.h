#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

// Runs a fixture's statements with bound values and keeps what failed, so a
// fixture reports every broken statement at once instead of the first.
class SqlSkript
{
public:
    explicit SqlSkript(const QSqlDatabase &db) : m_q(db) {}

    void operator()(const QString &sql, const QVariantList &verdier = {})
    {
        m_q.prepare(sql);
        for (qsizetype i = 0; i < verdier.size(); ++i)
            m_q.bindValue(int(i), verdier.at(i));
        if (!m_q.exec())
            m_feil << sql + QStringLiteral(": ") + m_q.lastError().text();
    }

    // Every failure, one per line; empty when all ran.
    QString feil() const { return m_feil.join(QLatin1Char('\n')); }

private:
    QSqlQuery m_q;
    QStringList m_feil;
};
