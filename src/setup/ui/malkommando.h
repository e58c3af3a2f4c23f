#pragma once

#include <QString>

class SkjermKontekst;

// What the new and delete commands of document and text templates share.
namespace Malkommando {

// Which templates: their list and form codes, table, recycle-bin folder and
// the delete question's title.
struct Slag
{
    QString liste;
    QString skjema;
    QString tabell;
    QString mappe;
    QString slettTittel;
};

// Shows the list and opens the new template `id` in its form.
void visNy(SkjermKontekst &kontekst, const Slag &slag, int id);
// Asks and marks template `id` as deleted; the list is read again. False
// when the user said no or nothing was marked.
bool slett(SkjermKontekst &kontekst, const Slag &slag, int id);

}
