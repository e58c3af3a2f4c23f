#pragma once

#include "installationsettings.h"
#include "programsettings.h"

#include <QStringList>

// Everything the start reads from the settings before any database work:
// the settings file, then the installation file beside it.
struct StartupReport
{
    ProgramSettings::Resultat innstillinger;
    InstallationSettings installasjon;
    InstallationSettings::Lesing installasjonLest;

    StartupProblems problemer() const { return innstillinger.problemer; }

    // An unknown SslModus (or a root certificate path the driver cannot
    // take) stops the start.
    static constexpr int KodeTls = 7;

    // Reads both files into `p`; adds code 4 when the installation file is
    // open to others, KodeTls when its TLS settings are wrong.
    static StartupReport les(TProg &p, const QString &programFil, const QStringList &parametre, QSettings *registry,
                             ProgramSettings::Logg logg = ProgramSettings::Logg::Beholdes);

    // The resolved fields and problems as text lines, never a secret.
    QStringList beskrivelse(const TProg &p) const;
};
