#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

class TdmData;

// A contact made a participant (or staff member): the participant row, the
// staff member responsible for it and a first agreement starting that day
// in the department, written in one transaction so no half participant is
// left behind. Used by the participant list's "Ny ansatt" and, through the
// screen context, by the contact form's "Registrert som personal". The
// person lookup offers only people that are no participant yet with
// OppslagSporring::ikkeDeltaker() (contacts).
class Deltakeropprettelse
{
public:
    struct Valg
    {
        int kontaktId = 0;   // the person
        int eierId = 0;      // d_Deltaker.EierId
        int ansvarligId = 0; // the staff member made responsible (d_Deltaker.Id)
        int avdelingId = 0;  // the first agreement's department
        QDate idag = QDate::currentDate();
    };

    // The new participant's id, or 0 with a Norwegian message in *feil;
    // nothing is written then. A contact that does not exist, is deleted,
    // or already is a live participant is refused, also when another
    // workstation made it one meanwhile (the unique index on KontaktId).
    // A department below 1 ("Alle avdelinger" -1, "Egne avdelinger" -2) is
    // a right, not a department: the first agreement then gets none (0).
    static int opprett(const QSqlDatabase &db, const Valg &valg, QString *feil = nullptr);
    // Re-reads the shared lookup lists that name participants, after one was made.
    static void lesOppslagIgjen(TdmData &data);
};
