/*
 * Writes one small UTF-8 text file per leggTil call into a "Vedlegg" folder under the data folder
 * and queues a d_Logg_Vedlegg row for each file. The first failure is kept in m_feil, and every
 * later leggTil call then does nothing. finish either reports that failure or flushes the queued
 * rows through the context.
 */
#include "demovedlegg.h"

#include "democontext.h"

#include "foundation/sqlvalue.h"

#include <QDir>
#include <QFile>

DemoVedlegg::DemoVedlegg(DemoContext &context) : c(context)
{
    if (!c.datamappe.isEmpty())
        m_mappe = QDir(c.datamappe).filePath(QStringLiteral("Vedlegg"));
    m_rader = c.writer(QStringLiteral("d_Logg_Vedlegg"), {"Id", "LoggId", "Tittel", "Sti", "Hint", "Type", "Std"});
}

void DemoVedlegg::leggTil(int loggId, const QString &tittel)
{
    if (!aktiv() || !m_feil.isEmpty())
        return;
    // The folder is made only before the first file. m_antall counts only files written, so it
    // stays 0 after a failed mkpath.
    if (m_antall == 0 && !QDir().mkpath(m_mappe)) {
        m_feil = QStringLiteral("Kan ikke lage mappen %1").arg(m_mappe);
        return;
    }
    // File name from the log id and the lower-cased title with spaces turned into dashes: log 7
    // with "Min Fil" gives "7-min-fil.txt".
    QString navn = tittel.toLower();
    navn.replace(QLatin1Char(' '), QLatin1Char('-'));
    navn = QStringLiteral("%1-%2.txt").arg(loggId).arg(navn);
    const QString sti = QDir(m_mappe).filePath(navn);
    QFile fil(sti);
    if (!fil.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_feil = QStringLiteral("Kan ikke skrive %1: %2").arg(sti, fil.errorString());
        return;
    }
    fil.write((tittel + QStringLiteral("\n\nVedlegg til loggføring %1.\n").arg(loggId)).toUtf8());
    fil.close();
    // Alternates by count: files 0, 2, 4 … get the relative hint with Type 1, files 1, 3 … get the
    // absolute path and a null Type.
    const bool relativ = m_antall % 2 == 0;
    const QString hint = relativ ? QStringLiteral("/Vedlegg/") + navn : sti;
    m_rader->add({c.ids.next(QStringLiteral("d_Logg_Vedlegg")), loggId, navn, m_mappe, hint,
                  relativ ? QVariant(1) : QVariant(), SqlValue::logical(false)});
    // Counted only after the file and row are done, which also brings aktiv() towards its limit.
    ++m_antall;
}

bool DemoVedlegg::finish(QString *error)
{
    if (!m_feil.isEmpty()) {
        *error = m_feil;
        return false;
    }
    return c.finish(*m_rader, error);
}
