/*
 * Answers access questions for one user from the rules of the user's group. finnRegel picks the
 * best-matching rule. harTilgang, rettigheter and HentTilgang read rights from that rule. serAlle
 * checks whether the rules make every record of a module visible. A form code is reduced to a
 * two-character module key by modulNokkel, and -2 in both rules and requests is replaced by the
 * user's department or contact id before any comparison. Only HentTilgang with bruk changes
 * m_aktiv.
 */
#include "tilgangsregler.h"

#include <array>
#include <utility>

namespace {

// Codes may come blank-padded from fixed-width columns.
QString rensetKode(const QString &kode)
{
    return kode.trimmed().toUpper();
}

}

TilgangsRegler::TilgangsRegler(QList<TTilgang> regler, int brukerAvdelingId, int brukerKontaktId)
    : m_regler(std::move(regler)), m_avdelingId(brukerAvdelingId), m_kontaktId(brukerKontaktId)
{
}

// For example, " xab " becomes "XAB" and then "AB". A one-character code gives a one-character
// key, which gjelderModul never matches.
QString TilgangsRegler::modulNokkel(const QString &skjemaKode)
{
    QString kode = skjemaKode;
    const qsizetype kolon = kode.indexOf(QLatin1Char(':'));
    if (kolon >= 0)
        kode.truncate(kolon);
    kode = rensetKode(kode);
    return kode.right(2);
}

// Makes two passes: rules for the module first, then all-modules rules. Each pass tries four
// patterns, and the first rule in list order that fits wins. So a module rule for all departments
// beats an exact all-modules rule. For example, with user department 4, a request for department
// -2 looks for 4, and a rule with Avdeling -2 also becomes 4, so the two match.
TilgangsRegler::Treff TilgangsRegler::finnRegel(const QString &modul, int avdeling, int eier) const
{
    const QString nokkel = modulNokkel(modul);
    const int avd = egenAvdeling(avdeling);
    const int eie = egenEier(eier);

    const auto erModulRegel = [&](const TTilgang &r) { return gjelderModul(r, nokkel); };
    const auto erAlleModulerRegel = [](const TTilgang &r) { return rensetKode(r.Modul) == alleModuler(); };

    // Most exact first: department and owner, department only, owner only, neither.
    const std::array<std::pair<int, int>, 4> monstre{{{avd, eie}, {avd, -1}, {-1, eie}, {-1, -1}}};

    for (const bool alle : {false, true}) {
        for (const auto &[monsterAvd, monsterEier] : monstre) {
            for (const TTilgang &r : m_regler) {
                const bool riktigModul = alle ? erAlleModulerRegel(r) : erModulRegel(r);
                if (riktigModul && egenAvdeling(r.Avdeling) == monsterAvd && egenEier(r.Eier) == monsterEier)
                    return {&r, alle};
            }
        }
    }
    return {};
}

bool TilgangsRegler::gjelderModul(const TTilgang &regel, const QString &nokkel) const
{
    // A code too short to name a module is governed by the all-modules rules only.
    const QString regelKode = rensetKode(regel.Modul);
    // The rule's code must end with the key; for example, "XDT" covers the key "DT".
    return nokkel.size() == 2 && regelKode != alleModuler() && regelKode.endsWith(nokkel);
}

// Any rule that could match the module (module-specific or all-modules) and lacks Vis gives false.
// Otherwise the answer is true only if one of them is for all departments and owners after -2 is
// replaced.
bool TilgangsRegler::serAlle(const QString &modul) const
{
    const QString nokkel = modulNokkel(modul);
    bool alleRegel = false;
    for (const TTilgang &r : m_regler) {
        if (!gjelderModul(r, nokkel) && rensetKode(r.Modul) != alleModuler())
            continue;
        if (!r.Vis)
            return false;
        alleRegel = alleRegel || (egenAvdeling(r.Avdeling) == -1 && egenEier(r.Eier) == -1);
    }
    return alleRegel;
}

bool TilgangsRegler::harTilgang(const QString &modul, int avdeling, int eier) const
{
    const Treff treff = finnRegel(modul, avdeling, eier);
    return treff.regel && treff.regel->Vis;
}

// With no matching rule, the returned value is left as constructed.
AktivTilgang TilgangsRegler::rettigheter(const QString &modul, int avdeling, int eier) const
{
    const Treff treff = finnRegel(modul, avdeling, eier);
    AktivTilgang a;
    if (const TTilgang *r = treff.regel) {
        a.Vis = r->Vis;
        a.Ny = r->Ny;
        a.Slett = r->Slett;
        a.Rediger = r->Rediger;
        // The detail rights belong to module rules; an all-modules rule grants them.
        a.Logg = treff.alleModuler || r->Logg;
        a.Tiltak = treff.alleModuler || r->Tiltak;
        a.Bakgrunn = treff.alleModuler || r->Bakgrunn;
        a.Diagnose = treff.alleModuler || r->Diagnose;
        a.Fraver = treff.alleModuler || r->Fraver;
    }
    return a;
}

bool TilgangsRegler::HentTilgang(const QString &modul, int avdeling, int eier, bool bruk)
{
    const AktivTilgang a = rettigheter(modul, avdeling, eier);
    if (bruk)
        m_aktiv = a;
    return a.Vis;
}
