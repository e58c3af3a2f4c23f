#pragma once

class QTextDocument;
class Stilsamling;

// The sample text of the style-set form: one paragraph in each style of the
// default document (headings, normal text, lead-in, bulleted and numbered
// lists, label, merge and input fields, and a small table of title and label
// cells), each carrying its style's name and no character formatting of its
// own, so that the set alone decides its look. A style the set lacks shows
// its paragraphs plain.
namespace Stilsettvisning {

void fyll(QTextDocument &dokument, const Stilsamling &stiler);

}
