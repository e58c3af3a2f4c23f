#pragma once

#include <QString>

class Dokument;

// Writes a document as a PDF file through the paginator. The file is written
// beside the old one and takes its place only when all went well, so a failed
// write leaves the old file as it was.
namespace Pdfeksport {
struct Resultat
{
    bool ok = false;
    QString melding;  // why it failed, in Norwegian; empty when it went well
};

Resultat lagre(const Dokument &dokument, const QString &fil, const QString &tittel = QString());
}
