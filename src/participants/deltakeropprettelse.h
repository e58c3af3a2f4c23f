#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// A new participant for a person of the contact register: the participant
// row, the creating user's staff member as responsible, and a first
// agreement from today in the user's department. The three rows are
// written in one transaction: all of them, or (on any failure) none.
class Deltakeropprettelse
{
public:
    struct Valg
    {
        int kontaktId = 0;   // the person
        int eierId = 0;      // d_Deltaker.EierId
        int ansvarligId = 0; // the user's staff member (d_Deltaker.Id)
        int avdelingId = 0;  // the user's department
        QDate idag = QDate::currentDate();
    };

    // The condition the person lookup adds so that nobody who already is a
    // (not deleted) participant is offered. Rows without a person are left
    // out of the sub-select: one NULL there would make NOT IN hide everyone.
    static QString ikkeDeltakerBetingelse();

    // The new participant's id, or 0 with the database's message in *feil;
    // nothing is written then.
    static int opprett(const QSqlDatabase &db, const Valg &valg, QString *feil = nullptr);
};
