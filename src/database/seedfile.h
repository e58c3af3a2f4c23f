#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One seed file of data/seed: the rows a table is created with. Tab-separated
// UTF-8; '#' lines are comments; the first other line names the columns.
struct SeedFile
{
    QString table;   // the file's base name
    QStringList columns;
    QList<QStringList> rows;

    static std::optional<SeedFile> parse(const QString &table, const QByteArray &content, QString *error);
    static std::optional<SeedFile> read(const QString &path, QString *error);
    // Every seed file built into the program (resource ":/seed"), by name.
    static QStringList builtInFiles();
};
