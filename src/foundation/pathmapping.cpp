/*
 * Maps folder values to local folders. A Windows-style value is compared case-insensitively with
 * each prefix of the table, after both are turned to backslashes with no trailing one. Its
 * remainder is then appended to that prefix's local folder. Any other value is made absolute
 * against a base. Every successful result is passed through cleanPath and ends in '/'.
 */
#include "pathmapping.h"

#include <QDir>
#include <QRegularExpression>

QString medSkilletegn(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

bool PathMapping::erWindowsSti(const QString &value)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    // Matches a drive letter and colon at the start, or a leading double backslash for a share;
    // "C:" alone also counts.
    return drive.match(value).hasMatch() || value.startsWith(QLatin1String("\\\\"));
}

static QString normaliserWindows(QString s)
{
    s.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Trailing backslashes are dropped, so "X:\Data\" and "X:\Data" compare equal.
    while (s.endsWith(QLatin1Char('\\')))
        s.chop(1);
    return s;
}

bool PathMapping::tilMappe(const QString &rawValue, const QString &base, QString *out) const
{
    out->clear();
    const QString value = rawValue.trimmed();
    if (erWindowsSti(value)) {
        const QString v = normaliserWindows(value);
        // The table is searched in order, and the first matching prefix wins.
        for (const auto &[fra, til] : m_prefikser) {
            const QString prefix = normaliserWindows(fra);
            if (prefix.isEmpty())
                continue;
            // A match is the whole value or the prefix followed by a backslash. Prefix "X:\Data"
            // takes "x:\data\kunde" but not "X:\Database".
            const bool whole = v.compare(prefix, Qt::CaseInsensitive) == 0;
            const bool under = v.startsWith(prefix + QLatin1Char('\\'), Qt::CaseInsensitive);
            if (!whole && !under)
                continue;
            // rest keeps its leading separator. "X:\Data\Kunde" under ("X:\Data", "/srv/data")
            // gives "/srv/data//Kunde", which cleanPath and medSkilletegn turn into
            // "/srv/data/Kunde/".
            QString rest = v.mid(prefix.size());
            rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
            *out = medSkilletegn(QDir::cleanPath(til + QLatin1Char('/') + rest));
            return true;
        }
        return false;
    }
    QString local = value;
    local.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An empty value, once trimmed, stands for the base folder itself.
    if (local.isEmpty())
        local = base;
    else if (!QDir::isAbsolutePath(local))
        local = QDir(base).filePath(local);
    *out = medSkilletegn(QDir::cleanPath(local));
    return true;
}
