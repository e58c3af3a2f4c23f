#pragma once

#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

// The rows a report shows: the result columns by name, and the values.
struct Rapportrader
{
    QStringList kolonner;
    QList<QVariantList> rader;

    int kolonne(const QString &navn) const;
    // Reads every row of an executed query.
    static Rapportrader fra(QSqlQuery &q);
};
