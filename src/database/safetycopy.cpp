/*
 * Builds the dated name of a pre-upgrade copy beside the database and makes that copy with
 * SQLite's VACUUM INTO. take() picks a free name and creates the empty file before filling it. If
 * the copy fails, it removes the file and returns an empty path, with the reason in *error.
 */
#include "safetycopy.h"

#include "foundation/privatfil.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

QString SafetyCopy::pathFor(const QString &databaseFile, const QDateTime &when)
{
    const QFileInfo file(databaseFile);
    // A database file with no suffix gives a copy with none, not a name ending in a bare dot.
    const QString suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    return file.absoluteDir().filePath(file.completeBaseName() + QStringLiteral("-før-oppdatering-")
                                       + when.toString(QStringLiteral("yyyy-MM-dd-HHmm")) + suffix);
}

QString SafetyCopy::take(const QSqlDatabase &db, const QString &databaseFile, const QDateTime &when, QString *error)
{
    const QString first = pathFor(databaseFile, when);
    QString path = first;
    // Numbers are tried on the first name each time, never on the previous try. A dangling
    // symbolic link counts as taken, although exists() is false for it.
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n) {
        const QFileInfo f(first);
        path = f.absoluteDir().filePath(f.completeBaseName() + QLatin1Char('-') + QString::number(n)
                                        + (f.suffix().isEmpty() ? QString() : QLatin1Char('.') + f.suffix()));
    }
    // The copy holds the same personal data: it is made owner and group
    // only before anything is written to it (VACUUM INTO fills an empty file).
    if (!Privatfil::lagTom(path)) {
        *error = QStringLiteral("Kan ikke opprette sikkerhetskopien %1.").arg(path);
        return {};
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("VACUUM INTO ?"));
    q.addBindValue(path);
    if (!q.exec()) {
        *error = QStringLiteral("Kan ikke ta sikkerhetskopi av databasen til %1: %2").arg(path, q.lastError().text());
        QFile::remove(path);
        return {};
    }
    // Never wider than the database itself.
    QFile::setPermissions(path, QFile::permissions(databaseFile) & QFile::permissions(path));
    return path;
}
