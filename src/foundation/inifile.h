#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// A settings file in INI form as written by hand or by older installations:
// section and key names ignore letter case, values are taken verbatim
// (trimmed), ';' and '#' start comment lines, UTF-8 with a Latin-1 fallback.
class IniFile
{
public:
    static IniFile fraTekst(const QString &text);
    // False when the file cannot be read.
    static bool les(const QString &path, IniFile *out, QString *error = nullptr);

    bool har(const QString &section, const QString &key) const;
    QString verdi(const QString &section, const QString &key, const QString &standard = {}) const;
    // Keys of a section in file order.
    QStringList nokler(const QString &section) const;

private:
    static QString nokkel(const QString &section, const QString &key);

    QHash<QString, QString> m_values;
    QHash<QString, QStringList> m_keysBySection;
};
