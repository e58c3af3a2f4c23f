#pragma once

#include "dokument.h"

#include <QByteArray>
#include <QString>

// The program's own storage format for documents (the Notat and Innhold
// blobs): a signature, a version number, then the page settings and a walk of
// body, header and footer (frames, tables with cell formats and spans, blocks
// with their formats and lists, text runs with their formats, pictures as PNG)
// through QDataStream with a fixed stream version. Two things QDataStream
// cannot carry as Qt keeps them go as properties of ours: a paragraph's tab
// stops (a list of numbers) and the place of a picture that floats beside
// its paragraph; a document without them stores as before. Optional sections may
// follow the footer, each a tag and its data; a reader skips the tail it does
// not know, so a document without them is byte for byte as before. The same document always
// gives the same bytes, so save, load and save again gives the bytes of the
// first save.
namespace Dokumentformat {
inline constexpr char Signatur[] = "VEKRA-TILTAK-DOKUMENT";
inline constexpr quint32 Versjon = 1;
inline const QString UlesbarMelding =
    QStringLiteral("Dokumentet er lagret i et format programmet ikke kan lese. Innholdet er tatt vare på uendret.");

inline const QString EldreFormatMelding =
    QStringLiteral("Teksten er hentet fra et eldre dokument og vises uten formatering.");

bool erEgetFormat(const QByteArray &bytes);
// The bytes to store. A document that did not come in our format and was not
// changed (or cannot be changed) gives back the bytes it came from.
QByteArray lagre(const Dokument &dokument);
// Our format; plain text (UTF-8, or a one-byte Windows text) opens as text;
// an empty blob as an empty document; RTF as the read-only text of an older
// document (Dokument::fraEldreFormat); anything else as an unreadable
// document that keeps the bytes.
Dokument last(const QByteArray &bytes);
}
