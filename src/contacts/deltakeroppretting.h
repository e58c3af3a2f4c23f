#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// A contact made a participant (or staff member): the participant row, the
// staff member responsible for it and a first agreement starting that day
// in the department, written in one transaction so no half participant is
// left behind. Used by the contact form's "Registrert som personal" and by
// the participant list's "Ny ansatt".
struct NyDeltaker
{
    int kontaktId = 0;
    // Owner of the participant row (the user's Id from the contact form,
    // the user's staff id from the participant list).
    int eierId = 0;
    // The staff member made responsible (the user's staff id).
    int ansvarligId = 0;
    int avdelingId = 0;
    QDate dato = QDate::currentDate();
};

struct DeltakerResultat
{
    int deltakerId = 0; // 0 when nothing was written
    QString feil;       // Norwegian message when nothing was written

    bool ok() const { return deltakerId > 0; }
};

// Refuses a contact that does not exist, is deleted, or already is a live
// participant.
DeltakerResultat OpprettDeltaker(const QSqlDatabase &db, const NyDeltaker &ny);
