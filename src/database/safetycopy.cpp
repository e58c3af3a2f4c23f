#include "safetycopy.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

QString SafetyCopy::pathFor(const QString &databaseFile, const QDateTime &when)
{
    const QFileInfo file(databaseFile);
    const QString suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    return file.absoluteDir().filePath(file.completeBaseName() + QStringLiteral("-før-oppdatering-")
                                       + when.toString(QStringLiteral("yyyy-MM-dd-HHmm")) + suffix);
}

QString SafetyCopy::take(const QSqlDatabase &db, const QString &databaseFile, const QDateTime &when, QString *error)
{
    const QString first = pathFor(databaseFile, when);
    QString path = first;
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n) {
        const QFileInfo f(first);
        path = f.absoluteDir().filePath(f.completeBaseName() + QLatin1Char('-') + QString::number(n)
                                        + (f.suffix().isEmpty() ? QString() : QLatin1Char('.') + f.suffix()));
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("VACUUM INTO ?"));
    q.addBindValue(path);
    if (!q.exec()) {
        *error = QStringLiteral("Kan ikke ta sikkerhetskopi av databasen til %1: %2").arg(path, q.lastError().text());
        QFile::remove(path);
        return {};
    }
    QFile::setPermissions(path, QFile::permissions(databaseFile));
    return path;
}
