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
