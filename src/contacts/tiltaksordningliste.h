#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// A participant's agreements as the agreement picker lists them: not
// deleted, "Navn (fra 01.01.2024 til <ikke satt>)" with "*" after the
// active one (the highest id among those started on or before today and not
// ended before it), the active one first, then the newest first.
namespace TiltaksordningListe {

struct Rad
{
    int avtaleId = 0;
    QString tekst;
    bool aktiv = false;
};

// Nullopt on a database error (logged).
std::optional<QList<Rad>> les(const QSqlDatabase &db, int deltakerId, const QDate &idag);

}
