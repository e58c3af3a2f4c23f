/*
 * Parses INI text into a case-insensitive map. fraTekst fills m_values under a key built by nokkel
 * and records each section's key names in the order they first appear. les decodes a file and
 * hands its text to fraTekst, and the lookups rebuild the same folded key.
 */
#include "inifile.h"

#include <QFile>
#include <QStringDecoder>

QString IniFile::nokkel(const QString &section, const QString &key)
{
    // The 0x1f separator keeps pairs apart, so section "ab" with key "c" and section "a" with key
    // "bc" give different keys.
    return section.trimmed().toCaseFolded() + QLatin1Char('\x1f') + key.trimmed().toCaseFolded();
}

IniFile IniFile::fraTekst(const QString &text)
{
    IniFile ini;
    QString section;
    // Lines are split at '\n' only; a trailing '\r' is removed by trimmed().
    const auto lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        // Lines before any section header belong to the empty section.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const auto eq = line.indexOf(QLatin1Char('='));
        // Lines without '=' or starting with '=' are skipped.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString k = nokkel(section, key);
        // A repeated key keeps its first position and spelling in the key list, while its later
        // value replaces the earlier one.
        if (!ini.m_values.contains(k))
            ini.m_keysBySection[section.toCaseFolded()].append(key);
        ini.m_values.insert(k, line.mid(eq + 1).trimmed());
    }
    return ini;
}

bool IniFile::les(const QString &path, IniFile *out, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    // Stateless decoding with an error check lets any invalid UTF-8 byte switch the whole file to
    // Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // Files written on older Windows installations are in the 8-bit code page.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    // A leading byte order mark is dropped so it does not become part of the first line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    *out = fraTekst(text);
    return true;
}

bool IniFile::har(const QString &section, const QString &key) const
{
    return m_values.contains(nokkel(section, key));
}

QString IniFile::verdi(const QString &section, const QString &key, const QString &standard) const
{
    return m_values.value(nokkel(section, key), standard);
}

QStringList IniFile::nokler(const QString &section) const
{
    return m_keysBySection.value(section.trimmed().toCaseFolded());
}
