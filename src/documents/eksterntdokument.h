#pragma once

#include "dokument.h"

#include <QString>

#include <optional>

// "Lagre til eksternt dokument": the document written to a file. A document
// that did not come in our format and was not made ours goes out as the very
// bytes it was stored with; any other in our format. The file is replaced
// whole or not at all.
namespace Eksterntdokument {
// "" or the message to show.
QString lagre(const Dokument &dokument, const QString &fil);
// The bytes lagre writes.
QByteArray bytes(const Dokument &dokument);

// The kinds of file the editor writes and reads, told by the file's ending:
// ".odt", ".html"/".htm", ".pdf", ".md", ".txt"; anything else is ours.
enum class Filtype { Eget, Odf, Html, Pdf, Markdown, Tekst };
Filtype filtype(const QString &fil);
// Only our own format keeps merge fields, header, footer and page settings
// as they are; the others get the text as it reads.
bool beholderFlettefelt(Filtype type);
inline const QString FlettefeltAdvarsel = QStringLiteral(
    "Bare programmets eget dokumentformat tar vare på flettefeltene. I andre formater lagres bare teksten slik den står.");

// Writes the document in the file's kind: ours, ODF, HTML or PDF. "" or the
// message to show.
QString lagreSom(const Dokument &dokument, const QString &fil);

// Reads a file of ours, HTML, Markdown or plain text (RTF as an older
// document) into a document; the message says why not.
struct Apnet
{
    std::optional<Dokument> dokument;
    QString melding;
};
Apnet apne(const QString &fil);
}
