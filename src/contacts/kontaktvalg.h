#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The choices of the contact form's drop-down lists, in name order (then
// Id). Empty when the query fails (logged).
class Kontaktvalg
{
public:
    struct Valg
    {
        int id = 0;
        QString tekst;
    };

    // "Nasjonalitet" / "Land": every country of s_Land.
    static QList<Valg> land(const QSqlDatabase &db);
    // The groups a contact can be added to: those not in the recycle bin.
    static QList<Valg> grupper(const QSqlDatabase &db);
};
