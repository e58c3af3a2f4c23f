#pragma once

#include <QString>

// The empty file "Oppdatering.dat" in the data folder. While it exists no
// workstation may log in: a schema upgrade is running, or one failed and the
// database must be looked at before anyone uses it.
namespace Stoppfil {

inline const QString Navn = QStringLiteral("Oppdatering.dat");

QString sti(const QString &dataMappe);
bool finnes(const QString &dataMappe);
// Creates (or empties) the file; false when it could not be written.
bool opprett(const QString &dataMappe);
// True when the file is gone afterwards.
bool slett(const QString &dataMappe);

}
