#pragma once

#include <QString>

// Whose journal a page shows: a participant (with the person it points to)
// or a contact that is not a participant (a person with its organisation,
// or an organisation).
struct Loggeier
{
    enum class Slag { Deltaker, Kontakt };

    Slag slag = Slag::Deltaker;
    int deltakerId = 0;
    // The participant's person, or the contact itself.
    int kontaktId = 0;
    // The organisation: a person's FirmaId, or the organisation itself.
    int firmaId = 0;
    bool erPerson = true;
    // Navn of the participant or contact, for the recycle bin's "Loggføring på ".
    QString navn;

    static Loggeier deltaker(int deltakerId, int kontaktId, const QString &navn)
    {
        return {Slag::Deltaker, deltakerId, kontaktId, 0, true, navn};
    }
    static Loggeier person(int kontaktId, int firmaId, const QString &navn)
    {
        return {Slag::Kontakt, 0, kontaktId, firmaId, true, navn};
    }
    static Loggeier organisasjon(int kontaktId, const QString &navn)
    {
        return {Slag::Kontakt, 0, kontaktId, kontaktId, false, navn};
    }
    bool erDeltaker() const { return slag == Slag::Deltaker; }
    bool gyldig() const { return erDeltaker() ? deltakerId > 0 : kontaktId > 0; }
};
