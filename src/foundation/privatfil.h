#pragma once

#include <QString>

// Files and folders that hold personal data (the database, its safety
// copies, pictures, attachments) are for the program's users only: owner and
// group, never everyone on the machine.
namespace Privatfil {

// Creates an empty file with mode 0660 when none exists (exclusively, so an
// existing file or a link is never taken over). False on failure.
bool lagTom(const QString &sti);

// Creates the folder (and its parents) with mode 0770 when missing.
bool lagMappe(const QString &sti);

// True when everyone on the machine may read the file.
bool lesbarForAlle(const QString &sti);

}
