#pragma once

#include <QString>

// Where the schema upgrade reports how it goes: the progress window, the
// administration tool's text output, or a test. Everything is called on the
// thread that runs the upgrade.
class UpgradeProgress
{
public:
    virtual ~UpgradeProgress() = default;

    // The message line and the bar position (0 to 351; higher shows a full bar).
    virtual void melding(const QString &tekst, int posisjon) = 0;
    // The login window's own bar, moved one on by step v34 for each table it replaces.
    virtual void paaloggingsFremdrift() {}
    // A failed building block waits this long so a person can read the screen;
    // a window keeps repainting meanwhile. Nobody watches a headless run.
    virtual void pause(int millisekunder) { Q_UNUSED(millisekunder); }
    virtual void stegStartet(const QString &versjon) { Q_UNUSED(versjon); }
    // The step was rolled back; the run stops.
    virtual void stegFeilet(const QString &versjon, const QString &melding)
    {
        Q_UNUSED(versjon);
        Q_UNUSED(melding);
    }
    // After the step and its version record were committed.
    virtual void stegFullfort(const QString &versjon, qint64 millisekunder)
    {
        Q_UNUSED(versjon);
        Q_UNUSED(millisekunder);
    }
};
