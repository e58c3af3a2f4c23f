#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The values a merge statement gave for one record: the columns of its first
// row as text, looked up by name without regard to case. A statement that
// found nothing gives an empty Fletterad, in which every name is missing.
class Fletterad
{
public:
    Fletterad() = default;
    // `navn` and `verdier` pair up; the first of two names that differ only
    // in case wins.
    Fletterad(const QStringList &navn, const QStringList &verdier);

    bool harRad() const { return m_harRad; }
    // The text of column `navn`; nothing when there is no row or no such column.
    std::optional<QString> verdi(const QString &navn) const;

private:
    bool m_harRad = false;
    QHash<QString, QString> m_verdier;  // by name in lower case
};
