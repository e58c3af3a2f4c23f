#pragma once

#include <QString>

// The statement the participant list's saved selections share: one row per
// participant (Id, Navn, AnsattNr) that has an agreement passing the
// condition put in place of "<hvor>", so a participant with several
// matching agreements is listed once.
namespace Deltakerliste {

QString grunnSql();

}
