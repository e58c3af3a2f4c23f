/*
 * Inline text objects for page number, page count, date, time and next or previous page number.
 * Each one is stored as an object-replacement character whose char format carries Objekttype and
 * its kind under ArtEgenskap. settInn writes such a character, art reads the kind back from a
 * format, and tekst gives the text to show for a page.
 */
#include "tekstobjekt.h"

#include <QLocale>
#include <QTextCursor>

namespace Tekstobjekt {

QString navn(Art art)
{
    switch (art) {
    case Art::Sidenummer:
        return QStringLiteral("Sidenummer");
    case Art::Sideantall:
        return QStringLiteral("Sideantall");
    case Art::Dato:
        return QStringLiteral("Dato");
    case Art::Klokkeslett:
        return QStringLiteral("Klokkeslett");
    case Art::NesteSidenummer:
        return QStringLiteral("Neste sidenummer");
    case Art::ForrigeSidenummer:
        return QStringLiteral("Forrige sidenummer");
    }
    return {};
}

QList<Art> alle()
{
    return {Art::Sidenummer, Art::Sideantall, Art::Dato, Art::Klokkeslett, Art::NesteSidenummer,
            Art::ForrigeSidenummer};
}

QTextCharFormat format(Art art, const QTextCharFormat &rundt)
{
    // Starting from the surrounding format keeps its font and other formatting on the object.
    QTextCharFormat f = rundt;
    f.setObjectType(Objekttype);
    f.setProperty(ArtEgenskap, int(art));
    return f;
}

void settInn(QTextCursor &markor, Art art)
{
    markor.insertText(QString(QChar::ObjectReplacementCharacter), format(art, markor.charFormat()));
}

std::optional<Art> art(const QTextFormat &format)
{
    if (format.objectType() != Objekttype)
        return std::nullopt;
    const int verdi = format.intProperty(ArtEgenskap);
    // Values outside Sidenummer through ForrigeSidenummer are treated as no object.
    if (verdi < int(Art::Sidenummer) || verdi > int(Art::ForrigeSidenummer))
        return std::nullopt;
    return Art(verdi);
}

QString tekst(Art art, int side, int antall, const QDateTime &naa)
{
    switch (art) {
    case Art::Sidenummer:
        return QString::number(side);
    case Art::Sideantall:
        return QString::number(antall);
    case Art::Dato:
        return naa.date().toString(QStringLiteral("dd.MM.yyyy"));
    case Art::Klokkeslett:
        return naa.time().toString(QStringLiteral("HH:mm"));
    case Art::NesteSidenummer:
        // On page 3 of 3 there is no next number; on page 1 there is no previous one, and both
        // give an empty string.
        return side < antall ? QString::number(side + 1) : QString();
    case Art::ForrigeSidenummer:
        return side > 1 ? QString::number(side - 1) : QString();
    }
    return {};
}

}
