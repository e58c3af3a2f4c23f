#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// A word list of the data folder (Ordlister/Tiltak.dic for everyone,
// Ordlister/<brukernavn>.dic for one user): UTF-8, one word a line. A list
// that does not exist yet is empty; adding writes the whole file anew
// through a temporary file, so a failed write leaves the old list whole.
class Ordliste
{
public:
    explicit Ordliste(QString fil) : m_fil(std::move(fil)) {}

    QString fil() const { return m_fil; }
    // Reads the file; false with a Norwegian reason when it exists but
    // cannot be read.
    bool les(QString *feil);
    const QStringList &ord() const { return m_ord; }
    bool inneholder(const QString &ord) const { return m_sett.contains(ord); }
    // Adds the word and writes the file (the folder is made when missing).
    bool leggTil(const QString &ord, QString *feil);

    // The two lists of a data folder (ending with '/') and user.
    static QString fellesFil(const QString &dataMappe);
    static QString brukerFil(const QString &dataMappe, const QString &brukernavn);

private:
    QString m_fil;
    QStringList m_ord;
    QSet<QString> m_sett;
};
