#pragma once

#include "dokument.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The system templates the program ships (s_MalInnhold) are written as
// readable sources in data/systemmaler: maler.tsv names each template (Id,
// Navn, FletteDataId, OrdningId, MalTemaId, Datert, Versjon, Laasing, Fil)
// and its file holds the text as simple HTML, where "{{FletteNavn}}" marks a
// merge field ("{{Fritekst}}" a free-text field). From them this makes the
// seed file data/seed/s_MalInnhold.tsv with each text in our document format
// (Dokumentformat), base64-encoded.
namespace Systemmalkilde {

// A new text template's page (Standarddokument) holding `html`, its
// "{{...}}" marks turned into merge fields.
Dokument lag(const QString &html);

// The seed file's content made from the sources in `mappe`; nullopt and
// *feil when a source is missing or malformed.
std::optional<QByteArray> seedfil(const QString &mappe, QString *feil);

}
