#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The person of a participant as the participant record shows it (the
// "Informasjon" page's personalia and the header), read from the contact
// register. Texts are trimmed.
struct Deltakerperson
{
    bool person = true;
    QString etternavn;
    QString fornavn;
    QDate fodt;
    QString personNr;
    QString tlfPriv;
    QString tlfArb;
    QString mobil;
    QString epost;
    QString adresse;
    QString postNr;

    // The name as lists show it (KontaktNavn).
    QString navn() const;

    // The contact's row, deleted or not; nullopt when there is none, or
    // when the query fails: then *feil holds the database's message (logged).
    static std::optional<Deltakerperson> les(const QSqlDatabase &db, int kontaktId, QString *feil = nullptr);
};
