/*
 * Enforces the merge-field editing rules on a QTextDocument. feltFor finds the field an edit
 * touches through Flettefelter, kanEndre and tastTillatt decide from that field, and skriv applies
 * an allowed edit by rewriting the field's whole text with Flettefelter::settVerdi. Edits outside
 * any field, possible only when unprotected, go through a plain cursor.
 */
#include "feltredigering.h"

#include "flettefelt.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

bool erLinjeskift(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QLatin1Char('\n') || c == QLatin1Char('\r')
        || c == QChar::LineSeparator;
}

// The field an edit of [fra, til) falls in: a selection must lie inside one
// field; a caret may stand at either end of a field.
std::optional<Feltforekomst> feltFor(const QTextDocument &dokument, int fra, int til)
{
    // A caret belongs to whatever field forMarkor finds at that position; a selection must lie
    // within one field's start and end.
    if (fra == til)
        return Flettefelter::forMarkor(dokument, fra);
    for (const Feltforekomst &f : Flettefelter::finn(dokument))
        if (fra >= f.start && til <= f.slutt)
            return f;
    return std::nullopt;
}

}

namespace Feltredigering {

bool kanEndre(const QTextDocument &dokument, int fra, int til, bool beskyttet)
{
    if (!beskyttet)
        return true;
    if (fra > til)
        std::swap(fra, til);
    return feltFor(dokument, fra, til).has_value();
}

bool tastTillatt(const QTextDocument &dokument, int fra, int til, const QString &tekst, bool beskyttet)
{
    if (!beskyttet)
        return true;
    if (fra > til)
        std::swap(fra, til);
    const auto felt = feltFor(dokument, fra, til);
    if (!felt)
        return false;
    const int grense = felt->felt.grense;
    // With no limit, any text may be typed, line breaks included.
    if (grense <= 0)
        return true;
    if (std::any_of(tekst.cbegin(), tekst.cend(), erLinjeskift))
        return false;
    QTextCursor utvalg(const_cast<QTextDocument *>(&dokument));
    utvalg.setPosition(fra);
    utvalg.setPosition(til, QTextCursor::KeepAnchor);
    // The placeholder does not count as value, so replacing it costs nothing. Example: a field
    // holding 8 of 10 characters, with 2 selected, takes at most 4 new ones.
    const qsizetype fjernes = utvalg.selectedText().remove(Flettefelt::Plassholder).size();
    return felt->verdi.size() - fjernes + tekst.size() <= grense;
}

bool skriv(QTextDocument &dokument, int fra, int til, const QString &tekst, bool beskyttet, int *etter)
{
    if (fra > til)
        std::swap(fra, til);
    // An empty text is a deletion, which only needs kanEndre; typing also checks the limit.
    if (tekst.isEmpty() ? !kanEndre(dokument, fra, til, beskyttet) : !tastTillatt(dokument, fra, til, tekst, beskyttet))
        return false;
    const auto felt = feltFor(dokument, fra, til);
    QTextCursor markor(&dokument);
    if (!felt) {
        markor.setPosition(fra);
        markor.setPosition(til, QTextCursor::KeepAnchor);
        markor.insertText(tekst);
        if (etter)
            *etter = fra + int(tekst.size());
        return true;
    }
    // The field's whole text is written again in its own format, so text typed
    // at either end joins the field and an emptied field keeps its placeholder.
    QTextCursor del(&dokument);
    del.setPosition(felt->start);
    del.setPosition(fra, QTextCursor::KeepAnchor);
    QString ny = del.selectedText();
    ny.remove(Flettefelt::Plassholder);
    // The caret goes to the field start plus the kept text before the edit, so a removed
    // placeholder does not shift it.
    const int forTeksten = felt->start + int(ny.size());
    ny += tekst;
    del.setPosition(til);
    del.setPosition(felt->slutt, QTextCursor::KeepAnchor);
    ny += del.selectedText();
    ny.remove(Flettefelt::Plassholder);
    // Line breaks become LineSeparator, so a field's value stays inside one paragraph.
    ny.replace(QChar::ParagraphSeparator, QChar::LineSeparator);
    ny.replace(QLatin1Char('\n'), QChar::LineSeparator);
    Flettefelter::settVerdi(dokument, *felt, ny, felt->felt.merke);
    if (etter)
        *etter = forTeksten + int(tekst.size());
    return true;
}

int nesteFelt(const QTextDocument &dokument, int posisjon)
{
    const QList<Feltforekomst> felter = Flettefelter::finn(dokument);
    if (felter.isEmpty())
        return -1;
    for (const Feltforekomst &f : felter)
        if (f.start > posisjon)
            return f.start;
    // Past the last field, TAB wraps round to the first.
    return felter.first().start;
}

}
