#pragma once

#include <QList>
#include <QString>

// The statements of the shared lookup lists, in the order they are opened at
// login, and of the three lists read after them. Written in the SQL both
// engines accept; "today" is the bound value :idag.
struct OppslagSql
{
    QString navn;
    // 0 opens before the numbered groups; groups 1 to 7 are announced in the log.
    int gruppe = 0;
    QString sql;
    // Filled when a screen first asks for it rather than at login: the
    // lists that grow with the register (contacts, participants, agreements).
    bool vedForsteBruk = false;

    bool brukerIdag() const { return sql.contains(QLatin1String(":idag")); }

    static const QList<OppslagSql> &alle();
    // The log line that announces a group.
    static QString gruppeLinje(int gruppe);

    static const QString Stillist;
    static const QString PostNrInfo;
    static const QString Kommuner;
};
