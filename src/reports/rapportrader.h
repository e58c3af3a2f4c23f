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
    // Captions by column; empty, or an empty entry: the column's name.
    QStringList titler;
    // Relative widths by column for a printout; empty, or 0: shared evenly.
    QList<int> bredder;

    QString tittel(int kolonne) const
    {
        const QString t = titler.value(kolonne);
        return t.isEmpty() ? kolonner.value(kolonne) : t;
    }

    int kolonne(const QString &navn) const;
    // Reads every row of an executed query.
    static Rapportrader fra(QSqlQuery &q);
};
