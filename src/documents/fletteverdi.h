#pragma once

#include <QString>
#include <QVariant>

// The text a merge field gets from a value of the merge statement, the same
// on both engines: NULL gives "", dates and date-times "dd.MM.yyyy".
//
// SQLite hands dates back as text. Where the field's expression is a plain
// column of the schema ("d_Kontakt.Fodselsdato") its type decides; for any
// other expression a text in strict ISO form ("2026-03-05",
// "2026-03-05 08:15:02", "2026-03-05T08:15:02.000") counts as a date.
class Fletteverdi
{
public:
    static QString tekst(const QVariant &verdi, const QString &felt);
};
