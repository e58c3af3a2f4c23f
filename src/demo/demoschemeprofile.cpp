/*
 * Maps a scheme code to a fixed profile: placement weight, agreement length in days, share of
 * open-ended agreements and purpose text. It does this by a linear search over a static table, and
 * falls back to a middle profile for any code that is not listed.
 */
#include "demoschemeprofile.h"

namespace {

// Fields follow the struct's order: code, weight, shortest and longest agreement in days, percent
// with no end date, ordinary workplace, and purpose.
const DemoSchemeProfile Profiler[] = {
    {"JK", 6, 42, 90, 0, true, "Gi deltakeren verktøy og støtte til å søke og få arbeid."},
    {"AMO", 6, 30, 180, 0, false, "Gi opplæring som styrker mulighetene på arbeidsmarkedet."},
    {"AMBK", 12, 180, 365, 10, true, "Kvalifisere deltakeren for arbeid gjennom arbeidstrening og opplæring."},
    {"AMBT", 18, 365, 3650, 70, false, "Gi et varig tilrettelagt arbeidstilbud i skjermet virksomhet."},
    {"AVKS", 14, 28, 84, 0, false, "Avklare arbeidsevne, ressurser og behov for bistand."},
    {"ARR", 10, 56, 120, 0, true, "Styrke arbeidsevnen gjennom rehabilitering med arbeidsrettet innhold."},
    {"OPF", 18, 180, 1095, 25, true, "Gi tett oppfølging for å få og beholde arbeid på ordinær arbeidsplass."},
    {"LNV", 3, 60, 365, 0, false, "Aktivitet i samarbeid med Læringsnettverket."},
    {"IA", 6, 14, 42, 0, true, "Vurdere funksjon og behov for tilrettelegging på arbeidsplassen."},
};

// Its empty code is never compared; it is only returned as the fallback.
const DemoSchemeProfile Annen = {"", 5, 60, 365, 10, false, "Bistå deltakeren mot arbeid eller utdanning."};

} // namespace

// Returns a reference into static storage, so callers may keep it. Matching is exact and
// case-sensitive, and the first matching row wins.
const DemoSchemeProfile &DemoSchemeProfile::forKode(const QString &kode)
{
    for (const DemoSchemeProfile &p : Profiler)
        if (kode == QLatin1String(p.kode))
            return p;
    return Annen;
}
