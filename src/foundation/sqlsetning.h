#pragma once

#include <QString>

// SQL text that may come from the database (saved selections, report
// queries) is run as one statement only: PostgreSQL would otherwise run a
// second statement hidden after a ";".
namespace SqlSetning {

// True when the text holds at most one statement: a ";" outside string
// literals, quoted names, comments and dollar quotes may only be followed by
// blanks and comments.
bool enSetning(const QString &sql);

// The message when it holds more.
QString flereSetningerFeil();

}
