#pragma once

#include "flettegrunnlag.h"

class Dokument;
class QTextDocument;

// The merge that turns a text template into a journal form: every field gets
// its value once and the marker "flettet"; a field merged before turns into an
// error text.
namespace Dokumentfletting {
struct Resultat
{
    int flettet = 0;        // fields that got a value and the marker
    int tomme = 0;          // fields without a column: empty, marker unchanged
    int flettetFraFor = 0;  // fields merged before: now an error text
};

Resultat flett(QTextDocument &dokument, const Flettegrunnlag &grunnlag);
// Body, header and footer.
Resultat flett(Dokument &dokument, const Flettegrunnlag &grunnlag);
}
