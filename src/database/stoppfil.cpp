/*
 * Makes, reads and removes the stop file in a data folder. opprett() creates the file atomically
 * and writes the owner lines into it. eier() parses those lines back, endret() gives the
 * modification time for files that lack them, and fjern() removes the file.
 */
#include "stoppfil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

Stoppfil::Eier Stoppfil::Eier::denne()
{
    return {QSysInfo::machineHostName(), QCoreApplication::applicationPid(), QDateTime::currentDateTimeUtc()};
}

Stoppfil::Stoppfil(const QString &dataMappe)
    : m_sti(QDir(dataMappe).filePath(filnavn()))
{
}

bool Stoppfil::finnes() const
{
    // A dangling symbolic link makes exists() false, yet it still holds the name and would make
    // opprett() fail with EEXIST, so it counts as present.
    return QFileInfo::exists(m_sti) || QFileInfo(m_sti).isSymLink();
}

Stoppfil::Utfall Stoppfil::opprett(QString *feil, const Eier &eier)
{
    const QByteArray path = QFile::encodeName(m_sti);
    // O_NOFOLLOW: a link planted under the name is not followed to create a file elsewhere.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        // EEXIST is the expected outcome when another workstation won the race, so it sets no
        // message.
        if (errno == EEXIST)
            return Utfall::FinnesAllerede;
        if (feil)
            *feil = QStringLiteral("Kan ikke opprette stoppfilen %1: %2").arg(m_sti, QString::fromLocal8Bit(std::strerror(errno)));
        return Utfall::Feil;
    }
    // The file is ours once it exists; a line that cannot be written only
    // leaves it to be judged by its age.
    const QByteArray tekst = QStringLiteral("Vert=%1\nProsess=%2\nStartet=%3\n")
                                 .arg(eier.vert)
                                 .arg(eier.prosess)
                                 .arg(eier.startet.toUTC().toString(Qt::ISODate))
                                 .toUtf8();
    qsizetype skrevet = 0;
    while (skrevet < tekst.size()) {
        const ssize_t n = ::write(fd, tekst.constData() + skrevet, size_t(tekst.size() - skrevet));
        // EINTR is retried. A zero-byte or failed write ends the loop and leaves a shorter file,
        // whose missing fields make kjent() false.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        skrevet += n;
    }
    ::close(fd);
    return Utfall::Opprettet;
}

Stoppfil::Eier Stoppfil::eier() const
{
    Eier e;
    QFile f(m_sti);
    if (!f.open(QIODevice::ReadOnly))
        return e;
    // A stop file is a few lines; anything longer is not one of ours.
    const QString tekst = QString::fromUtf8(f.read(4096));
    for (const QString &linje : tekst.split(QLatin1Char('\n'))) {
        // Lines without '=' are skipped, and a repeated key keeps its last value. A Prosess value
        // that is not a number gives 0, so kjent() is false.
        const qsizetype lik = linje.indexOf(QLatin1Char('='));
        if (lik < 0)
            continue;
        const QString nokkel = linje.left(lik).trimmed();
        const QString verdi = linje.mid(lik + 1).trimmed();
        if (nokkel == QLatin1String("Vert"))
            e.vert = verdi;
        else if (nokkel == QLatin1String("Prosess"))
            e.prosess = verdi.toLongLong();
        else if (nokkel == QLatin1String("Startet"))
            e.startet = QDateTime::fromString(verdi, Qt::ISODate);
    }
    return e;
}

QDateTime Stoppfil::endret() const
{
    return QFileInfo(m_sti).lastModified();
}

bool Stoppfil::fjern()
{
    if (!finnes())
        return true;
    return QFile::remove(m_sti);
}
