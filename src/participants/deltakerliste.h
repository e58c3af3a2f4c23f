#pragma once

#include <QString>

// The statement the participant list's saved selections share: one row per
// participant (Id, Navn, AnsattNr) of whom a row of the participant joined
// with its live agreements (none: one row with a NULL agreement) passes the
// condition put in place of "<hvor>", so a participant with several
// matching agreements is listed once.
namespace Deltakerliste {

QString grunnSql();

}
