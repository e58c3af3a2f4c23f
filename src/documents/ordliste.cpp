/*
 * Keeps a word list file in memory twice: m_ord in file order for rewriting, and m_sett for
 * lookups. les must run first, because leggTil writes the whole file from m_ord; without les, the
 * words already on disk would not be in what it writes.
 */
#include "ordliste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool Ordliste::les(QString *feil)
{
    // Clearing first means a failed read leaves an empty list, not the previous contents.
    m_ord.clear();
    m_sett.clear();
    QFile f(m_fil);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        *feil = QStringLiteral("Kan ikke lese ordlisten %1: %2").arg(m_fil, f.errorString());
        return false;
    }
    const QStringList linjer = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString &linje : linjer) {
        const QString ord = linje.trimmed();
        // Blank lines and repeats are skipped, so a file holding "a", an empty line, "a" and "b"
        // yields [a, b].
        if (!ord.isEmpty() && !m_sett.contains(ord)) {
            m_ord << ord;
            m_sett.insert(ord);
        }
    }
    return true;
}

bool Ordliste::leggTil(const QString &ord, QString *feil)
{
    const QString rent = ord.trimmed();
    // An empty word gives false with no message. A word already in the list counts as success
    // without writing.
    if (rent.isEmpty() || rent.contains(QLatin1Char('\n')) || m_sett.contains(rent))
        return !rent.isEmpty();
    const QFileInfo info(m_fil);
    if (!QDir().mkpath(info.absolutePath())) {
        *feil = QStringLiteral("Kan ikke opprette mappen %1.").arg(info.absolutePath());
        return false;
    }
    QSaveFile f(m_fil);
    if (!f.open(QIODevice::WriteOnly)) {
        *feil = QStringLiteral("Kan ikke skrive ordlisten %1: %2").arg(m_fil, f.errorString());
        return false;
    }
    QStringList alle = m_ord;
    alle << rent;
    f.write((alle.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    if (!f.commit()) {
        *feil = QStringLiteral("Kan ikke skrive ordlisten %1: %2").arg(m_fil, f.errorString());
        return false;
    }
    // Memory changes only after the commit succeeded, so on failure the list still matches the
    // file.
    m_ord = alle;
    m_sett.insert(rent);
    return true;
}

QString Ordliste::fellesFil(const QString &dataMappe)
{
    return QDir(dataMappe).filePath(QStringLiteral("Ordlister/Tiltak.dic"));
}

QString Ordliste::brukerFil(const QString &dataMappe, const QString &brukernavn)
{
    // A user name is a plain name; anything that could leave the folder goes.
    QString navn = brukernavn;
    // Both kinds of slash become underscores, and an empty name or one starting with a dot gets a
    // leading underscore, so "../x" becomes "_.._x".
    navn.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (navn.isEmpty() || navn.startsWith(QLatin1Char('.')))
        navn.prepend(QLatin1Char('_'));
    return QDir(dataMappe).filePath(QStringLiteral("Ordlister/%1.dic").arg(navn));
}
