#pragma once

#include "innloggetokt.h"
#include "oppstartssteg.h"

#include "foundation/startupproblem.h"

#include <QDateTime>

#include <functional>
#include <memory>

// The start of the program after a successful login.
struct StartOppResultat
{
    std::unique_ptr<InnloggetOkt> okt; // set when the start succeeded
    StartupProblems problemer;         // the entry of the step that failed
};

// Closes the login connection; opens the data module on a new connection
// with the same settings and opens its shared lookup lists (today's date
// from `klokke`); loads the access rules of the user's group; records the
// login in d_BrukerLogg with the local time of `klokke`. A step that fails
// gives its entry and no session.
StartOppResultat StartOpp(std::unique_ptr<DbConnection> innloggingsforbindelse, const TBrukerInfo &bruker,
                          const StegMelder &stegMelder = {},
                          const std::function<QDateTime()> &klokke = [] { return QDateTime::currentDateTime(); });
