#include "nettverksfilsystem.h"

#include <QFile>

#include <sys/vfs.h>

namespace Nettverksfilsystem {

QString navnForType(unsigned long type)
{
    switch (type) {
    case 0x6969UL:
        return QStringLiteral("NFS");
    case 0x517BUL:
    case 0xFF534D42UL:
    case 0xFE534D42UL:
        return QStringLiteral("SMB/CIFS");
    case 0x01021997UL:
        return QStringLiteral("9P");
    case 0x00C36400UL:
        return QStringLiteral("CephFS");
    case 0x5346414FUL:
        return QStringLiteral("AFS");
    case 0x65735546UL:
        return QStringLiteral("FUSE (for eksempel sshfs)");
    case 0x47504653UL:
        return QStringLiteral("GPFS");
    case 0x0BD00BD0UL:
        return QStringLiteral("Lustre");
    default:
        return {};
    }
}

QString navn(const QString &sti)
{
    struct statfs info {};
    if (statfs(QFile::encodeName(sti).constData(), &info) != 0)
        return {};
    return navnForType(static_cast<unsigned long>(info.f_type));
}

}
