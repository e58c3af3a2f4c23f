#pragma once

#include <QString>

class QTextCursor;

// Links in a document: a run of text whose format carries the address.
namespace Lenke {

struct Innhold
{
    QString tekst;
    QString adresse;
};

// The link at the cursor (the whole run around the caret), or the selected
// text with no address when there is none.
Innhold ved(const QTextCursor &markor);
// Makes the link at the cursor (or the selection) show `tekst` and point at
// `adresse`; an empty address turns it back into plain text. The cursor
// then stands after it.
void sett(QTextCursor &markor, const Innhold &lenke);
// What clicking a link opens: its address, or its text when it has none.
QString mal(const Innhold &lenke);
}
