/*
 * Appends formatted lines to the program's log file and passes them on. SkrivLogg checks the level
 * against the program record, resolves the path, and calls the shared LogFile's skriv. skriv
 * stamps the user id and time, appends the line with a single open, write and close, reports the
 * first failure through the feilmelder, and hands the unindented line to the mottaker.
 */
#include "logfile.h"

#include "tprog.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

QString LogFile::filsti(const QString &mappe, const QString &loggfil)
{
    if (QDir::isAbsolutePath(loggfil))
        return QDir::cleanPath(loggfil);
    return QDir::cleanPath(QDir(mappe).filePath(loggfil));
}

bool LogFile::skalSkrives(int loggNiva, int level)
{
    // A level of 0 or below turns logging off. For example, niva 2 writes lines of level 2 and
    // below but not level 3.
    return loggNiva > 0 && loggNiva >= level;
}

QString LogFile::formaterLinje(int brukerId, const QDateTime &tid, const QString &text, bool medInnrykk)
{
    QString line = QString::number(brukerId) + QStringLiteral(" - ")
        + tid.toString(QStringLiteral("dd.MM.yy hh.mm.ss:zzz")) + QLatin1Char(' ');
    QString body = text;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (medInnrykk)
        body.replace(QLatin1Char('\n'), QLatin1Char('\n') + QString(22, QLatin1Char(' ')));
    return line + body;
}

bool LogFile::appendLine(const QString &path, const QByteArray &bytes, QString *error) const
{
    const QByteArray native = QFile::encodeName(path);
    // Created 0600: the log can hold names and ids from the case files.
    const int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    qsizetype done = 0;
    // write can write fewer bytes than asked, so the loop keeps writing until every byte is done.
    // An interrupted call (EINTR) is retried.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            return false;
        }
        done += n;
    }
    if (::close(fd) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

void LogFile::skriv(const QString &path, int loggNiva, const QString &text, int level)
{
    if (!skalSkrives(loggNiva, level))
        return;
    // An installed clock takes the place of the system time.
    const QDateTime tid = m_klokke ? m_klokke() : QDateTime::currentDateTime();
    const QString line = formaterLinje(m_brukerId, tid, text, true);
    QString error;
    if (!appendLine(path, (line + QLatin1Char('\n')).toUtf8(), &error)) {
        const QString melding = QStringLiteral("Feil ved logging: ") + error + QStringLiteral(" (") + path + QLatin1Char(')');
        // Only the first failure goes to the feilmelder, and only when one is set. Every later
        // failure, or any failure without one, prints the message and the lost line to stderr.
        if (!m_feilMeldt && m_feilmelder) {
            m_feilMeldt = true;
            m_feilmelder(melding);
        } else {
            std::fprintf(stderr, "%s\n%s\n", qPrintable(melding), qPrintable(line));
        }
    }
    // The mottaker gets the line even when writing the file failed.
    if (m_mottaker)
        m_mottaker(formaterLinje(m_brukerId, tid, text, false));
}

LogFile &loggen()
{
    // A function-local static is built on first use and shared by every caller.
    static LogFile instance;
    return instance;
}

void SkrivLogg(const QString &text, int level)
{
    const TProg &p = prog();
    // The level is checked here too, so the path is not built for lines that will not be written.
    if (!LogFile::skalSkrives(p.LoggNiva, level))
        return;
    loggen().skriv(LogFile::filsti(p.Mappe, p.Loggfil), p.LoggNiva, text, level);
}
