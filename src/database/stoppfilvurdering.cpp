/*
 * Judges whether a stop file is stale and builds the sentence that describes it. An Omgivelser
 * supplies the host name, the clock and a check on whether a process lives, so tests can replace
 * the machine.
 */
#include "stoppfilvurdering.h"

#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <limits>

Stoppfilvurdering::Omgivelser Stoppfilvurdering::Omgivelser::denneMaskinen()
{
    Omgivelser o;
    o.vert = QSysInfo::machineHostName();
    o.klokke = [] { return QDateTime::currentDateTimeUtc(); };
    // Signal 0 only asks whether the process exists; EPERM means it does,
    // under another user.
    o.prosessLever = [](qint64 prosess) {
        // An id outside pid_t's range cannot be passed to kill() intact, so it counts as gone.
        if (prosess <= 0 || prosess > std::numeric_limits<pid_t>::max())
            return false;
        return ::kill(pid_t(prosess), 0) == 0 || errno == EPERM;
    };
    return o;
}

Stoppfilvurdering::Stoppfilvurdering(const Stoppfil &fil, const Omgivelser &omgivelser)
{
    const Stoppfil::Eier eier = fil.eier();
    const QDateTime na = omgivelser.klokke();
    const QString tidsformat = QStringLiteral("dd.MM.yyyy HH:mm");
    if (!eier.kjent()) {
        const QDateTime endret = fil.endret();
        // Without a readable owner, only age decides, and a file whose time cannot be read counts
        // as stale. Example: a file written 7 hours before na gives 25200 > 21600 seconds, so it
        // is stale.
        m_foreldet = !endret.isValid() || endret.secsTo(na) > std::chrono::seconds(Grense).count();
        m_beskrivelse = endret.isValid() ? QStringLiteral("skrevet %1, uten opplysninger om hvem som startet oppdateringen")
                                               .arg(endret.toLocalTime().toString(tidsformat))
                                         : QStringLiteral("uten opplysninger om hvem som startet oppdateringen");
        return;
    }
    const bool gammel = eier.startet.secsTo(na) > std::chrono::seconds(Grense).count();
    const bool prosessBorte = eier.vert == omgivelser.vert && !omgivelser.prosessLever(eier.prosess);
    m_foreldet = gammel || prosessBorte;
    m_beskrivelse = QStringLiteral("startet %1 på maskinen %2 av prosess %3")
                        .arg(eier.startet.toLocalTime().toString(tidsformat), eier.vert)
                        .arg(eier.prosess);
}
