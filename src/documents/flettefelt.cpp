/*
 * Reads and writes merge fields as user properties in character formats, and finds them by walking
 * every fragment of a document. finn underlies the rest: ved, forMarkor and nyId search its list,
 * and besok gathers an answer for every field from it before changing anything. Edits go through
 * QTextCursor and shift the positions of later text, so besok applies its answers from the last
 * field back to the first. settInn and settVerdi both keep an empty field as one placeholder
 * character so that finn still sees it.
 */
#include "flettefelt.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>

#include <algorithm>

// Only the id decides whether a format carries a field; missing string or int properties then read
// as empty or 0.
std::optional<Flettefelt> Flettefelt::fra(const QTextCharFormat &format)
{
    if (!format.hasProperty(IdEgenskap))
        return std::nullopt;
    Flettefelt felt;
    felt.id = format.property(IdEgenskap).toLongLong();
    felt.navn = format.stringProperty(NavnEgenskap);
    felt.visningstekst = format.stringProperty(VisningstekstEgenskap);
    felt.merke = format.stringProperty(MerkeEgenskap);
    felt.grense = format.intProperty(GrenseEgenskap);
    return felt;
}

// Field properties already on `grunn` are overwritten, so fra on the result gives back exactly
// this field.
QTextCharFormat Flettefelt::format(const QTextCharFormat &grunn) const
{
    QTextCharFormat f = grunn;
    f.setProperty(IdEgenskap, id);
    f.setProperty(NavnEgenskap, navn);
    f.setProperty(VisningstekstEgenskap, visningstekst);
    f.setProperty(MerkeEgenskap, merke);
    f.setProperty(GrenseEgenskap, grense);
    return f;
}

Flettefelt Flettefelt::settInn(QTextCursor &markor, Flettefelt felt)
{
    // An id of 0 means none yet; nyId takes one above the largest in use, so a document with ids 3
    // and 7 gives 8.
    if (felt.id == 0)
        felt.id = Flettefelter::nyId(*markor.document());
    // The cursor's own format stripped of field data, so the inserted text keeps the surrounding
    // look but carries only this field's properties.
    QTextCharFormat grunn = markor.charFormat();
    for (int egenskap : {IdEgenskap, NavnEgenskap, VisningstekstEgenskap, MerkeEgenskap, GrenseEgenskap})
        grunn.clearProperty(egenskap);
    // An empty display text still needs one character, or the field would have no run for finn to
    // find.
    const QString tekst = felt.visningstekst.isEmpty() ? QString(Plassholder) : felt.visningstekst;
    markor.insertText(tekst, felt.format(grunn));
    // Without this the cursor would keep the field's format, and text typed next would join the
    // field's run.
    markor.setCharFormat(grunn);
    return felt;
}

namespace Flettefelter {

// Blocks are walked in document order, which takes in blocks inside tables and frames.
QList<Feltforekomst> finn(const QTextDocument &dokument)
{
    QList<Feltforekomst> felter;
    for (QTextBlock blokk = dokument.begin(); blokk.isValid(); blokk = blokk.next()) {
        for (auto it = blokk.begin(); !it.atEnd(); ++it) {
            const QTextFragment bit = it.fragment();
            const auto felt = Flettefelt::fra(bit.charFormat());
            if (!felt)
                continue;
            QString tekst = bit.text();
            // The placeholder is dropped from the value, so an empty field has value "" while its
            // run still spans one character.
            tekst.remove(Flettefelt::Plassholder);
            // A run splits into several fragments where its formatting changes, so a fragment with
            // the same id starting exactly at the last occurrence's end extends it; the same id
            // after other text starts a new occurrence.
            if (!felter.isEmpty() && felter.last().felt.id == felt->id && felter.last().slutt == bit.position()) {
                felter.last().slutt = bit.position() + bit.length();
                felter.last().verdi += tekst;
                continue;
            }
            felter.append({*felt, bit.position(), bit.position() + bit.length(), tekst});
        }
    }
    return felter;
}

std::optional<Feltforekomst> ved(const QTextDocument &dokument, int posisjon)
{
    // Rebuilds the whole list on each call; the end is exclusive, so the position just after a
    // field is not in it.
    for (const Feltforekomst &f : finn(dokument))
        if (posisjon >= f.start && posisjon < f.slutt)
            return f;
    return std::nullopt;
}

std::optional<Feltforekomst> forMarkor(const QTextDocument &dokument, int posisjon)
{
    // The character before the caret is tried first, so a caret right after a field counts as in
    // it; at 0 only the one after is tried.
    if (posisjon > 0)
        if (auto f = ved(dokument, posisjon - 1))
            return f;
    return ved(dokument, posisjon);
}

int settVerdi(QTextDocument &dokument, const Feltforekomst &forekomst, const QString &verdi, const QString &merke)
{
    QTextCursor markor(&dokument);
    markor.setPosition(forekomst.start);
    // With the anchor at start and the position one further, charFormat reads the field's first
    // character rather than the text before it.
    markor.setPosition(forekomst.start + 1, QTextCursor::KeepAnchor);
    QTextCharFormat format = markor.charFormat();
    format.setProperty(Flettefelt::MerkeEgenskap, merke);
    // The selection now covers the whole run, which insertText replaces.
    markor.setPosition(forekomst.slutt, QTextCursor::KeepAnchor);
    QString tekst = verdi;
    // Line separators keep the value inside one block, where finn can still join it into a single
    // run.
    tekst.replace(QLatin1Char('\n'), QChar::LineSeparator);
    // An empty value keeps the placeholder, as in settInn, so the field remains.
    if (tekst.isEmpty())
        tekst = Flettefelt::Plassholder;
    markor.insertText(tekst, format);
    // A field starting at 10 set to "abc" now ends at 13.
    return forekomst.start + tekst.size();
}

void besok(QTextDocument &dokument, const std::function<Feltsvar(const Feltforekomst &)> &svar)
{
    // All answers are gathered first, so `svar` sees the positions and values of the untouched
    // document.
    const QList<Feltforekomst> felter = finn(dokument);
    QList<Feltsvar> svarene;
    svarene.reserve(felter.size());
    for (const Feltforekomst &f : felter)
        svarene.append(svar(f));
    // From the end, so the positions of the fields before stay valid.
    for (qsizetype i = felter.size() - 1; i >= 0; --i) {
        const Feltforekomst &f = felter.at(i);
        const Feltsvar &s = svarene.at(i);
        if (s.handling == Feltsvar::Handling::Verdi) {
            settVerdi(dokument, f, s.verdi, s.merke);
        } else if (s.handling == Feltsvar::Handling::Innhold && s.innhold) {
            // Pictures travel as resources of the document they sit in.
            for (QTextBlock b = s.innhold->begin(); b.isValid(); b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it)
                    if (it.fragment().charFormat().isImageFormat()) {
                        // The image's name is the key of its resource; this copies the picture so
                        // the inserted fragment finds it in this document.
                        const QUrl navn(it.fragment().charFormat().toImageFormat().name());
                        dokument.addResource(QTextDocument::ImageResource, navn,
                                             s.innhold->resource(QTextDocument::ImageResource, navn));
                    }
            QTextCursor markor(&dokument);
            markor.setPosition(f.start);
            markor.setPosition(f.slutt, QTextCursor::KeepAnchor);
            // The field's run and its format go entirely; the content brings its own formatting.
            markor.removeSelectedText();
            markor.insertFragment(QTextDocumentFragment(s.innhold));
        }
    }
}

qint64 nyId(const QTextDocument &dokument)
{
    // Largest id in use plus one; 1 for a document without fields. Gaps are not reused.
    qint64 storst = 0;
    for (const Feltforekomst &f : finn(dokument))
        storst = std::max(storst, f.felt.id);
    return storst + 1;
}

}
