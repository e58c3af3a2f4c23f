#pragma once

#include <QByteArray>
#include <QString>

// The text of a document stored as RTF by older versions of the program,
// without its formatting: paragraphs become line breaks, tabs tabs, and the
// characters are decoded by the document's code page (\ansicpg, 1252 when it
// names none), with \uN and its \ucN fallback count. Font, colour, style,
// information and picture groups, and any group marked \*, are left out.
namespace RtfTekst {
// Whether the bytes are an RTF document.
bool erRtf(const QByteArray &bytes);
QString tekst(const QByteArray &rtf);
}
