/*
 * Builds the document for a new text template. It sets the page settings in twips, Arial 11 as the
 * default font and vtNormal on the first paragraph, and marks the result as unchanged.
 */
#include "standarddokument.h"

#include "foundation/standardstilark.h"

#include <QTextBlock>

namespace Standarddokument {

Dokument lag()
{
    Dokument d;
    Sideoppsett &s = d.sideoppsett();
    // Every field is set, including those equal to Sideoppsett's defaults, so the template's page
    // does not depend on those defaults.
    s.papirBredde = 11906;
    s.papirHoyde = 16838;
    s.margVenstre = 1882;
    s.margHoyre = 1882;
    s.margTopp = 1440;
    s.margBunn = 1440;
    s.topptekstAvstand = 720;
    s.bunntekstAvstand = 720;
    s.tabulator = 720;
    s.liggende = false;
    s.speilvendteMarger = false;
    QFont skrift(QStringLiteral("Arial"));
    skrift.setPointSize(11);
    d.tekst().setDefaultFont(skrift);
    Standardstilark::samling().settStil(d.tekst(), d.tekst().begin(), QStringLiteral("vtNormal"));
    d.settUendret();
    return d;
}

}
