#pragma once

class QTextDocument;

// The word count the editors show: runs of letters or digits, a word joined
// by an apostrophe or a hyphen counted once. Merge-field brackets and
// placeholders are not words.
namespace Ordtelling {
int antall(const QTextDocument &dokument);
}
