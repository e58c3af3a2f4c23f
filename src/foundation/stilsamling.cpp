/*
 * Applies named paragraph styles to a QTextDocument. Each paragraph records its style name in a
 * block property. brukPa and settStil look that name up with finn and hand the paragraph to
 * formater. formater merges the style through medStil into the block format, the block's character
 * format and every text fragment.
 */
#include "stilsamling.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

const Avsnittsstil *Stilsamling::finn(const QString &navn) const
{
    // A linear search that returns the first match, so with duplicate names the earlier style
    // wins. The pointer refers into m_stiler and is only good until erstatt or tom changes the
    // list.
    for (const Avsnittsstil &stil : m_stiler)
        if (stil.navn == navn)
            return &stil;
    return nullptr;
}

QString Stilsamling::stilnavn(const QTextBlock &avsnitt)
{
    return avsnitt.blockFormat().stringProperty(Avsnittsstil::StilnavnEgenskap);
}

namespace {

// `format` with the style's properties where it has none of its own; the
// values an earlier style gave and nobody changed are taken away first.
template<class Format>
Format medStil(Format format, const QTextFormat &stil)
{
    // A property whose current value still equals what the last style recorded was not touched
    // since, so it is removed. For example, an earlier size 18 goes, while a size the user changed
    // to 14 stays and blocks the new style's size.
    const QVariantMap forrige = format.property(Avsnittsstil::StilverdierEgenskap).toMap();
    for (auto it = forrige.cbegin(); it != forrige.cend(); ++it) {
        const int id = it.key().toInt();
        if (format.property(id) == it.value())
            format.clearProperty(id);
    }
    QVariantMap gitt;
    const QMap<int, QVariant> egenskaper = stil.properties();
    for (auto it = egenskaper.cbegin(); it != egenskaper.cend(); ++it) {
        // The style-name marker is never copied from the style into the text formats.
        if (it.key() == Avsnittsstil::StilnavnEgenskap || format.hasProperty(it.key()))
            continue;
        format.setProperty(it.key(), it.value());
        gitt.insert(QString::number(it.key()), it.value());
    }
    if (gitt.isEmpty())
        format.clearProperty(Avsnittsstil::StilverdierEgenskap);
    else
        format.setProperty(Avsnittsstil::StilverdierEgenskap, gitt);
    return format;
}

}

void Stilsamling::formater(QTextDocument &dokument, const QTextBlock &avsnitt, const Avsnittsstil &stil) const
{
    QTextCursor markor(&dokument);
    markor.setPosition(avsnitt.position());
    markor.setBlockFormat(medStil(avsnitt.blockFormat(), stil.avsnitt));
    markor.setBlockCharFormat(medStil(avsnitt.charFormat(), stil.tegn));
    QList<QTextFragment> biter;
    // Fragments are gathered before any change, since setting character formats can merge or split
    // the fragments being walked.
    for (auto it = avsnitt.begin(); !it.atEnd(); ++it)
        if (it.fragment().isValid())
            biter << it.fragment();
    for (const QTextFragment &f : biter) {
        markor.setPosition(f.position());
        markor.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
        markor.setCharFormat(medStil(f.charFormat(), stil.tegn));
    }
}

int Stilsamling::brukPa(QTextDocument &dokument) const
{
    if (m_stiler.isEmpty())
        return 0;
    int antall = 0;
    QTextCursor markor(&dokument);
    // One edit block makes the whole restyling a single undo step.
    markor.beginEditBlock();
    for (QTextBlock b = dokument.begin(); b.isValid(); b = b.next()) {
        const QString navn = stilnavn(b);
        if (navn.isEmpty())
            continue;
        if (const Avsnittsstil *stil = finn(navn)) {
            formater(dokument, b, *stil);
            ++antall;
        }
    }
    markor.endEditBlock();
    return antall;
}

void Stilsamling::settStil(QTextDocument &dokument, const QTextBlock &avsnitt, const QString &navn) const
{
    QTextBlockFormat merket;
    merket.setProperty(Avsnittsstil::StilnavnEgenskap, navn);
    QTextCursor markor(&dokument);
    markor.setPosition(avsnitt.position());
    // The name is merged in before the lookup, so it stays on the paragraph even when this
    // collection lacks the style.
    markor.mergeBlockFormat(merket);
    if (const Avsnittsstil *stil = finn(navn))
        formater(dokument, avsnitt, *stil);
}
