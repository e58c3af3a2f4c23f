#pragma once

#include "foundation/connectionoptions.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// Where a creating command (init, demo) makes its database: read from the
// settings file named among `positional` (else Tiltak.ini in the working
// folder) and its installation file.
struct AdminTarget
{
    ConnectionOptions connection;
    // The installation's default administrator password hash; may be empty.
    QString adminPasswordHash;
    // The installation file beside the settings file.
    QString installationFile;

    // Gives the installation file its mail password key ([Epost] Nokkel)
    // when it has none, as a new database needs one to store the company's
    // mail password. Prints the reason and returns false on failure.
    bool ensureMailKey(QTextStream &err) const;

    // Prints every problem to `err`; false (with the reason printed) when
    // there is nowhere to create a database.
    static bool read(const QStringList &positional, QTextStream &err, AdminTarget *out);
};
