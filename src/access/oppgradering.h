#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class DbConnection;

// What a schema upgrade reports back to the start-up checks.
struct OppgraderingsUtfall
{
    bool ok = false;
    // Code and text of the upgrade's own reason when it failed; shown in the
    // error overview beside the general upgrade entry. Empty text: no reason given.
    int kode = 1007;
    QString melding;
    // Each workstation or table in use that kept the upgrade from starting
    // (code 1006); one entry of the error overview each.
    QStringList iBruk;
};

// Brings the database behind the login connection from the stored version up
// to the one the program requires. Given to the start-up checks, so they can
// be run (and tested) with any upgrade, or none.
using Oppgradering = std::function<OppgraderingsUtfall(DbConnection &forbindelse, const QString &lagretVersjon)>;
