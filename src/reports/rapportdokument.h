#pragma once

#include "rapportoppsett.h"
#include "rapportrader.h"

#include "documents/dokument.h"
#include "documents/flettegrunnlag.h"

#include <QDate>

// Lays a report out as a document for the one paginator that draws screen,
// printer and PDF pages (Sidesetter). The header template of the report's
// orientation is merged around it (its "Innhold" field takes the report);
// without a template, or one without that field, the report stands alone.
namespace Rapportdokument {

Dokument lag(const Rapportoppsett &oppsett, const Rapportrader &rader, const Dokument *topptekstmal,
             const Flettegrunnlag &grunnlag, const QDate &utskriftsdato);

// How a value is shown in a cell: dates as dd.MM.yyyy (also ISO date texts
// from SQLite), true/false as "Ja"/"Nei", NULL as "".
QString celletekst(const QVariant &verdi);

// "Arial" in stored layouts draws with Liberation Sans, which has the same
// metrics; the PDF embeds it. Safe to call more than once.
void registrerSkrifter();

}
