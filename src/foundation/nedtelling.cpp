#include "nedtelling.h"

Nedtelling::Nedtelling(int sekunder, const QString &tekst)
    : m_sekunder(sekunder)
    , m_tekst(tekst)
{
}

bool Nedtelling::tikk()
{
    if (!aktiv() || ferdig())
        return false;
    ++m_tikk;
    return ferdig();
}

QString Nedtelling::knappetekst() const
{
    if (!aktiv())
        return m_tekst;
    return m_tekst + QStringLiteral(" (") + QString::number(gjenstaar()) + QLatin1Char(')');
}
