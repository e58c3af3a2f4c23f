#pragma once

#include "dokument.h"

#include <QString>

// "Lagre til eksternt dokument": the document written to a file. A document
// that did not come in our format and was not made ours goes out as the very
// bytes it was stored with; any other in our format. The file is replaced
// whole or not at all.
namespace Eksterntdokument {
// "" or the message to show.
QString lagre(const Dokument &dokument, const QString &fil);
// The bytes lagre writes.
QByteArray bytes(const Dokument &dokument);
}
