#include "forhandsvisningsfletting.h"

#include "dokument.h"
#include "flettefelt.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QUrl>

namespace {

// Puts the content's body in place of the field, formatting and pictures
// included, with an empty paragraph in front unless its first one is empty.
void settInnInnhold(QTextDocument &mal, const Feltforekomst &felt, const Dokument &innhold)
{
    std::unique_ptr<QTextDocument> kopi(innhold.tekst().clone());
    const QTextBlock forste = kopi->begin();
    if (!forste.text().isEmpty()) {
        QTextCursor start(kopi.get());
        start.movePosition(QTextCursor::Start);
        start.insertBlock();
    }
    // Pictures travel as resources of the document they sit in.
    for (QTextBlock b = kopi->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QString navn = it.fragment().charFormat().toImageFormat().name();
                mal.addResource(QTextDocument::ImageResource, QUrl(navn),
                                kopi->resource(QTextDocument::ImageResource, QUrl(navn)));
            }
    QTextCursor markor(&mal);
    markor.setPosition(felt.start);
    markor.setPosition(felt.slutt, QTextCursor::KeepAnchor);
    markor.removeSelectedText();
    markor.insertFragment(QTextDocumentFragment(kopi.get()));
}

}

namespace Forhandsvisningsfletting {

Resultat flett(Dokument &mal, const Flettegrunnlag &grunnlag)
{
    Resultat resultat;
    QTextDocument &dokument = mal.tekst();
    const QList<Feltforekomst> felter = Flettefelter::finn(dokument);
    for (auto it = felter.crbegin(); it != felter.crend(); ++it) {
        const Flettefelt &felt = it->felt;
        if (felt.erFlettet())
            continue;
        if (felt.navn == QLatin1String("Innhold")) {
            if (!grunnlag.innhold)
                continue;
            settInnInnhold(dokument, *it, *grunnlag.innhold);
            resultat.innholdSatt = true;
            resultat.innholdLiggende = grunnlag.innhold->sideoppsett().liggende;
        } else if (felt.navn == QLatin1String("Dato")) {
            Flettefelter::settVerdi(dokument, *it, grunnlag.idag.toString(QStringLiteral("dd.MM.yyyy")), felt.merke);
        } else if (felt.navn == QLatin1String("BRUKER")) {
            Flettefelter::settVerdi(dokument, *it, grunnlag.brukerNavn, felt.merke);
        } else {
            Flettefelter::settVerdi(dokument, *it, grunnlag.rad.verdi(felt.navn).value_or(QString()), felt.merke);
        }
    }
    if (resultat.innholdSatt)
        mal.sideoppsett().liggende = resultat.innholdLiggende;
    return resultat;
}

}
