#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;

// Small documents written as text for the tests: "\n" starts a paragraph,
// "{Navn}" is a merge field showing its name, "{Navn:5}" one with a size
// limit of 5, "{Navn=verdi}" one holding a value and "{Navn=verdi!}" one
// merged before (marker "flettet"). "{Navn=}" is an empty field.
namespace Testdokument {
void skriv(QTextDocument &dokument, const QString &mal);
// The text with each field as "[value]" (placeholders left out) and
// paragraphs joined by "\n".
QString vis(const QTextDocument &dokument);
// The markers of the fields in order.
QStringList merker(const QTextDocument &dokument);
}
