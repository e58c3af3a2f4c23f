/*
 * Writes one line per finished step. The step's latest message is kept in m_last and printed with
 * the version and elapsed time when the step ends, while a failed step prints only its version and
 * FEILET.
 */
#include "textupgradeprogress.h"

#include <QLocale>

void TextUpgradeProgress::melding(const QString &tekst, int posisjon)
{
    Q_UNUSED(posisjon);
    m_last = tekst;
}

void TextUpgradeProgress::stegStartet(const QString &versjon)
{
    Q_UNUSED(versjon);
    m_last.clear();
}

void TextUpgradeProgress::stegFullfort(const QString &versjon, qint64 millisekunder)
{
    // Bokmål formatting uses a decimal comma, so 120 ms prints as 0,12.
    const QString seconds = QLocale(QLocale::NorwegianBokmal).toString(double(millisekunder) / 1000.0, 'f', 2);
    m_out << versjon.leftJustified(6) << m_last << " (" << seconds << " s)\n";
    m_out.flush();
}

void TextUpgradeProgress::stegFeilet(const QString &versjon, const QString &melding)
{
    Q_UNUSED(melding);
    m_out << versjon.leftJustified(6) << "FEILET\n";
    m_out.flush();
}
