#pragma once

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

// One named paragraph style of a style set: how its paragraphs are laid out
// and how their text looks. Only the properties the sheet names are set;
// lengths are in the document's pixels (twips / 15, 96 per inch).
struct Avsnittsstil
{
    // The paragraph property that names a paragraph's style.
    static constexpr int StilnavnEgenskap = QTextFormat::UserProperty + 30;
    // On a paragraph and on its text: the values the style last gave it
    // (property id as text -> value). A value that still matches is the
    // style's and gives way to the next style; one the user changed is the
    // user's and stays.
    static constexpr int StilverdierEgenskap = QTextFormat::UserProperty + 31;

    QString navn;
    QTextBlockFormat avsnitt;
    QTextCharFormat tegn;

    static double piksler(int twips) { return twips / 15.0; }
    static int twips(double piksler) { return qRound(piksler * 15.0); }

    bool operator==(const Avsnittsstil &annen) const
    {
        return navn == annen.navn && avsnitt == annen.avsnitt && tegn == annen.tegn;
    }
};
