#pragma once

#include "upgradeprogress.h"

#include <QTextStream>

// The upgrade's progress as text, one line per finished step:
//   "v40   Oppdatering til versjon 4.0 fullført (0,12 s)"
// for the administration tool and other runs without a window.
class TextUpgradeProgress : public UpgradeProgress
{
public:
    explicit TextUpgradeProgress(QTextStream &out) : m_out(out) {}

    void melding(const QString &tekst, int posisjon) override;
    void stegStartet(const QString &versjon) override;
    void stegFullfort(const QString &versjon, qint64 millisekunder) override;
    void stegFeilet(const QString &versjon, const QString &melding) override;

private:
    QTextStream &m_out;
    QString m_last;
};
