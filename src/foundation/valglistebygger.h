#pragma once

#include "sqlparametre.h"
#include "valgpost.h"

#include <QSqlDatabase>

#include <optional>

class QSqlQuery;

// The items of a list-type combo box, in the order the screens fill it:
// the head pairs, the rows of an open query from its current row on, the
// rows of a statement, the tail pairs. A query row and a statement row give
// column 1 as key and column 2 as text.
class Valglistebygger
{
public:
    // Pairs of key and text, all separated by ";": "-1;Alle;-2;Egne". A
    // trailing key without a text gets an empty text; a key that is not a
    // number is 0.
    static Valgposter par(const QString &tekst);

    // The rows of `sporring` from its current row to its end.
    static Valgposter rader(QSqlQuery &sporring);

    // Every item; nullopt (and the error logged) when the statement fails.
    // An empty statement adds nothing; `sporring` may be null.
    static std::optional<Valgposter> bygg(const QSqlDatabase &db, const QString &sql, QSqlQuery *sporring,
                                          const QString &hode, const QString &hale,
                                          const SqlParametre &parametre = {});
};
