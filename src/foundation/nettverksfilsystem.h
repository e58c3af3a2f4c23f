#pragma once

#include <QString>

// SQLite's file locking cannot be trusted on a network file system: several
// workstations sharing a database file there can corrupt it. The start-up
// checks warn when the database file lies on one.
namespace Nettverksfilsystem {

// The kind of network file system ("NFS", "SMB/CIFS" ...) a file-system type
// number from statfs names, or empty for a local one.
QString navnForType(unsigned long type);

// The network file system the path lies on, or empty (local, or unknown).
QString navn(const QString &sti);

}
