#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Turns a folder value of the settings file into a local folder. Values
// written on Windows installations (drive letters, "\\server\share" paths)
// are translated through a prefix table; one without a matching prefix is
// refused rather than read as a relative folder.
class PathMapping
{
public:
    using Prefiks = QPair<QString, QString>; // Windows prefix, local folder

    explicit PathMapping(QList<Prefiks> prefikser = {}) : m_prefikser(std::move(prefikser)) {}

    static bool erWindowsSti(const QString &value);

    // Folder with a trailing '/'; relative values are taken from `base`.
    // Returns false (and leaves *out empty) for an untranslatable Windows path.
    bool tilMappe(const QString &value, const QString &base, QString *out) const;

private:
    QList<Prefiks> m_prefikser;
};

// Adds a trailing '/' unless there is one.
QString medSkilletegn(const QString &folder);
