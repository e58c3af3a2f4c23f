/*
 * Builds the path of the stop file in a given data folder and checks for, creates or removes that
 * file.
 */
#include "stoppfil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Stoppfil {

QString sti(const QString &dataMappe)
{
    return QDir(dataMappe).filePath(Navn);
}

bool finnes(const QString &dataMappe)
{
    return QFileInfo::exists(sti(dataMappe));
}

bool opprett(const QString &dataMappe)
{
    QFile fil(sti(dataMappe));
    return fil.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool slett(const QString &dataMappe)
{
    // A file that is already absent counts as success, so calling slett twice returns true both
    // times.
    return !finnes(dataMappe) || QFile::remove(sti(dataMappe));
}

}
