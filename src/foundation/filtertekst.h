#pragma once

#include <QString>

// Rewriting a list's query text around its condition. The condition carries
// its own "WHERE" and only placeholders; values are bound by the caller.
class Filtertekst
{
public:
    // Replaces the condition of `sql` by `betingelse`, keeping the query's
    // GROUP BY or ORDER BY tail:
    // - the keywords "WHERE ", "GROUP BY " and "ORDER BY " are found ignoring
    //   case, and count only from the second character on;
    // - with GROUP BY (else ORDER BY) the tail runs from the character before
    //   the keyword to the end, and the head is the text before "WHERE ",
    //   or before the keyword when there is no WHERE;
    // - with neither, there is no tail and the head is the text before
    //   "WHERE ", else before the first ";", else the whole text.
    // The result is the head without trailing blanks, one blank, the
    // condition and the tail.
    static QString SettFilter(const QString &sql, const QString &betingelse);

    // Puts the condition in place of every "<hvor>" of a saved selection's
    // query, in any letter case.
    static QString ErstattHvor(const QString &sql, const QString &betingelse);
};
