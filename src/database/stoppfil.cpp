#include "stoppfil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

Stoppfil::Stoppfil(const QString &dataMappe)
    : m_sti(QDir(dataMappe).filePath(filnavn()))
{
}

bool Stoppfil::finnes() const
{
    return QFileInfo::exists(m_sti) || QFileInfo(m_sti).isSymLink();
}

Stoppfil::Utfall Stoppfil::opprett(QString *feil)
{
    const QByteArray path = QFile::encodeName(m_sti);
    // O_NOFOLLOW: a link planted under the name is not followed to create a file elsewhere.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        return Utfall::Opprettet;
    }
    if (errno == EEXIST)
        return Utfall::FinnesAllerede;
    if (feil)
        *feil = QStringLiteral("Kan ikke opprette stoppfilen %1: %2").arg(m_sti, QString::fromLocal8Bit(std::strerror(errno)));
    return Utfall::Feil;
}

bool Stoppfil::fjern()
{
    if (!finnes())
        return true;
    return QFile::remove(m_sti);
}
