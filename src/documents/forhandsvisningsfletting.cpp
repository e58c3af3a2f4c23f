/*
 * Fills a template's fields in body, header and footer, one besok pass each through flettDel. The
 * content for "Innhold" is cloned so the source stays unchanged; the clone lives until the body
 * pass is done, since besok inserts it during that pass.
 */
#include "forhandsvisningsfletting.h"

#include "dokument.h"
#include "flettefelt.h"

#include <QTextBlock>
#include <QTextCursor>

namespace {

Forhandsvisningsfletting::Resultat flettDel(QTextDocument &del, const Flettegrunnlag &grunnlag,
                                            const QTextDocument *innhold)
{
    Forhandsvisningsfletting::Resultat resultat;
    Flettefelter::besok(del, [&](const Feltforekomst &forekomst) {
        const Flettefelt &felt = forekomst.felt;
        // A field marked merged keeps its value, so running the merge again leaves it alone.
        if (felt.erFlettet())
            return Feltsvar::behold();
        if (felt.navn == QLatin1String("Innhold")) {
            // Without content the field stays as it is, display text included.
            if (!innhold)
                return Feltsvar::behold();
            resultat.innholdSatt = true;
            return Feltsvar::medInnhold(*innhold);
        }
        if (felt.navn == QLatin1String("Dato"))
            return Feltsvar::medVerdi(grunnlag.idag.toString(QStringLiteral("dd.MM.yyyy")), felt.merke);
        if (felt.navn == QLatin1String("BRUKER"))
            return Feltsvar::medVerdi(grunnlag.brukerNavn, felt.merke);
        // Any other name looks up the row's column of that name regardless of case; a missing
        // column or an empty row gives an empty value. The field's marker is passed back
        // unchanged.
        return Feltsvar::medVerdi(grunnlag.rad.verdi(felt.navn).value_or(QString()), felt.merke);
    });
    return resultat;
}

}

namespace Forhandsvisningsfletting {

Resultat flett(Dokument &mal, const Flettegrunnlag &grunnlag)
{
    // The content goes in with an empty paragraph in front of it, unless its
    // first paragraph is empty already.
    std::unique_ptr<QTextDocument> innhold;
    if (grunnlag.innhold) {
        innhold.reset(grunnlag.innhold->tekst().clone());
        // begin() is the first block; when its text is already empty no paragraph is added.
        if (!innhold->begin().text().isEmpty()) {
            QTextCursor start(innhold.get());
            start.movePosition(QTextCursor::Start);
            start.insertBlock();
        }
    }
    Resultat resultat = flettDel(mal.tekst(), grunnlag, innhold.get());
    // Header and footer take the same values; the content goes only in the body.
    flettDel(mal.topptekst(), grunnlag, nullptr);
    flettDel(mal.bunntekst(), grunnlag, nullptr);
    // The orientation is taken over only when the body really received the content.
    if (resultat.innholdSatt) {
        resultat.innholdLiggende = grunnlag.innhold->sideoppsett().liggende;
        mal.sideoppsett().liggende = resultat.innholdLiggende;
    }
    return resultat;
}

}
