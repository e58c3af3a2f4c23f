#pragma once

#include "flettegrunnlag.h"

class Dokument;

// The merge that puts a journal entry or a template into its header template
// for printing. Fields merged before keep their value.
namespace Forhandsvisningsfletting {
struct Resultat
{
    bool innholdSatt = false;      // "Innhold" was found and the content put there
    bool innholdLiggende = false;  // that content is laid out landscape
};

// Merges into `mal` (the header template, or the page without header). When
// content was put in, the page follows the content's orientation; else the
// template keeps its own.
Resultat flett(Dokument &mal, const Flettegrunnlag &grunnlag);
}
