#pragma once

#include "avsnittsstil.h"

#include <QList>
#include <QString>

class QTextBlock;
class QTextDocument;

// A collection of named paragraph styles. The program keeps one for the
// session (the company's style set, loaded by LastStilsett); a document is
// formatted by looking its paragraphs' style names up in it, so documents keep
// their look when another set with the same names is chosen.
class Stilsamling
{
public:
    Stilsamling() = default;
    explicit Stilsamling(QList<Avsnittsstil> stiler) : m_stiler(std::move(stiler)) {}

    const QList<Avsnittsstil> &stiler() const { return m_stiler; }
    bool erTom() const { return m_stiler.isEmpty(); }
    // The style of that name (names compare exactly), or nullptr.
    const Avsnittsstil *finn(const QString &navn) const;
    void erstatt(QList<Avsnittsstil> stiler) { m_stiler = std::move(stiler); }
    void tom() { m_stiler.clear(); }

    // Formats every paragraph whose style this collection has: its layout,
    // and the character properties the style sets on all its text, where the
    // text has no value of its own for them (formatting the user gave a
    // word stays; what an earlier style gave gives way). A paragraph
    // without a style name, or with one the collection lacks, keeps its
    // look. Returns the number of paragraphs formatted.
    int brukPa(QTextDocument &dokument) const;
    // Gives one paragraph the style `navn` and formats it (a name the
    // collection lacks is still recorded, for a later set that has it).
    void settStil(QTextDocument &dokument, const QTextBlock &avsnitt, const QString &navn) const;

    // The style name a paragraph carries; empty when none.
    static QString stilnavn(const QTextBlock &avsnitt);

private:
    void formater(QTextDocument &dokument, const QTextBlock &avsnitt, const Avsnittsstil &stil) const;

    QList<Avsnittsstil> m_stiler;
};
