#pragma once

#include <QDate>
#include <QString>

// One made-up person as the contact register keeps it.
struct DemoPerson
{
    QString fornavn;
    QString etternavn;
    bool mann = false;
    QDate fodt;
    QString personNr;
    // Kept whole in the register (D- and H-numbers, the 2032 rule), not as
    // the five digits after the birth date.
    bool personNrHelt = false;
    QString adresse;
    QString postNr;
    QString mobil;
    QString telefon;
    QString epost;

    // "M" or "K", as d_Kontakt.Kjonn holds it.
    QString kjonn() const { return mann ? QStringLiteral("M") : QStringLiteral("K"); }
    // d_Kontakt.PersonNr.
    QString lagretPersonNr() const { return personNrHelt ? personNr : personNr.mid(6); }
    QString fulltNavn() const { return fornavn + QLatin1Char(' ') + etternavn; }
};
