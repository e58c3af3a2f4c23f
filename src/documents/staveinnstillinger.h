#pragma once

#include <QString>

class QSettings;

// The spelling switches of the document editor, kept per user of the
// program in its settings: "Automatisk stavekontroll" (on unless turned off)
// and "Autokorriger feilstavede ord" (off unless turned on).
struct Staveinnstillinger
{
    bool automatisk = true;
    bool autokorriger = false;

    static Staveinnstillinger les(const QSettings &innstillinger, const QString &bruker);
    void skriv(QSettings &innstillinger, const QString &bruker) const;

    bool operator==(const Staveinnstillinger &) const = default;
};
