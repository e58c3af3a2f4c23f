/*
 * Creates files and folders for personal data with owner and group access only, and reports
 * whether a file is readable by others. Files are made with POSIX calls so that creation is
 * exclusive.
 */
#include "privatfil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// No flag for others is included, so lagMappe grants nothing beyond owner and group.
constexpr QFileDevice::Permissions EierOgGruppe = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup;

}

namespace Privatfil {

bool lagTom(const QString &sti)
{
    // O_EXCL makes open fail whenever the path exists, link or not, so false also means the file
    // was already there.
    const int fd = ::open(QFile::encodeName(sti).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0660);
    if (fd < 0)
        return false;
    // The umask may have taken bits away; the group keeps read and write.
    const bool ok = ::fchmod(fd, 0660) == 0;
    ::close(fd);
    return ok;
}

bool lagMappe(const QString &sti)
{
    // An existing folder keeps whatever permissions it already has.
    if (QFileInfo(sti).isDir())
        return true;
    // mkpath creates missing parents with the default mode; only the last folder gets its
    // permissions set afterwards.
    if (!QDir().mkpath(sti))
        return false;
    return QFile::setPermissions(sti, EierOgGruppe | QFileDevice::ExeOwner | QFileDevice::ExeUser
                                          | QFileDevice::ExeGroup);
}

bool lesbarForAlle(const QString &sti)
{
    return QFileInfo(sti).permissions().testFlag(QFileDevice::ReadOther);
}

}
