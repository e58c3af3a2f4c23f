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
    QString adresse;
    QString postNr;
    QString mobil;
    QString telefon;
    QString epost;

    // "M" or "K", as d_Kontakt.Kjonn holds it.
    QString kjonn() const { return mann ? QStringLiteral("M") : QStringLiteral("K"); }
    QString fulltNavn() const { return fornavn + QLatin1Char(' ') + etternavn; }
};
