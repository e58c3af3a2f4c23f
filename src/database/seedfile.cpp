/*
 * Reads seed data as tab-separated UTF-8 text into a table name, its column names and rows of raw
 * field texts, with no type conversion. It also lists the seed files compiled into the resources.
 * Any error is returned as Norwegian text through the `error` pointer alongside an empty optional.
 */
#include "seedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

std::optional<SeedFile> SeedFile::parse(const QString &table, const QByteArray &content, QString *error)
{
    SeedFile f;
    f.table = table;
    const QStringList lines = QString::fromUtf8(content).split(QLatin1Char('\n'));
    int lineNo = 0;
    // The line number counts every line, comments and blanks included, so messages point at the
    // real line in the file.
    for (QString line : lines) {
        ++lineNo;
        // The carriage return is dropped so files with CRLF endings parse the same as LF files.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // split keeps empty fields: "a\t\tb" has three fields, and an empty field later becomes
        // NULL.
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (f.columns.isEmpty()) {
            f.columns = fields;
            continue;
        }
        if (fields.size() != f.columns.size()) {
            *error = QStringLiteral("Linje %1 i startdata for %2 har %3 felt, ventet %4.")
                         .arg(lineNo).arg(table).arg(fields.size()).arg(f.columns.size());
            return std::nullopt;
        }
        f.rows.append(fields);
    }
    // A file of only comments and blanks is refused. A header with no rows is accepted and loads
    // nothing.
    if (f.columns.isEmpty()) {
        *error = QStringLiteral("Startdata for %1 mangler kolonnenavn.").arg(table);
        return std::nullopt;
    }
    return f;
}

std::optional<SeedFile> SeedFile::read(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Kan ikke lese startdata %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // Only the last suffix is removed: "d_Kontakt.tsv" gives table "d_Kontakt".
    return parse(QFileInfo(path).completeBaseName(), file.readAll(), error);
}

QStringList SeedFile::builtInFiles()
{
    QStringList out;
    const QDir dir(QStringLiteral(":/seed"));
    // Only *.tsv files are taken, sorted by name, so load order is alphabetical by table name.
    for (const QString &name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name))
        out << dir.filePath(name);
    return out;
}
