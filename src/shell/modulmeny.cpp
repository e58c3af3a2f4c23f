/*
 * Builds the main window's module menu once from a fixed button table: each button is enabled by
 * its code's right, or always for the one always-open code, and each of the three groups is made
 * visible when one of its listed buttons is enabled. The everyday group is also shown when neither
 * other group is, so a user with no rights still sees one group. Afterwards aktiv and gruppeSynlig
 * only read what beregn stored.
 */
#include "modulmeny.h"

#include "access/tilgangsregler.h"

namespace {

const QString System = QStringLiteral("System");
const QString Oppsett = QStringLiteral("Oppsett");
const QString Standard = QStringLiteral("Standard");

// Codes every user may open: the evaluation forms are layouts only.
const QString AlltidAktiv = QStringLiteral("VEV");

// The order here is the order knapper() returns. beregn's group lists find buttons by these texts,
// so a text changed here must be changed there too.
QList<Modulmeny::Knapp> tabell()
{
    const auto k = [](const QString &gruppe, const char *tekst, const char *kode, const char *fokus = "") {
        return Modulmeny::Knapp {gruppe, QString::fromUtf8(tekst), QString::fromLatin1(kode), QString::fromLatin1(fokus)};
    };
    return {
        k(System, "Brukere", "VBR"),
        k(System, "Tilganger", "VTS"),
        k(System, "Oppdatering", "ONE"),
        k(System, "Backup", "OBA"),
        k(System, "Rydd database", "ODB"),
        k(Oppsett, "Bedriften", "OBE"),
        k(Oppsett, "Avdelinger", "VAD"),
        k(Oppsett, "Tiltaksordninger", "VOT"),
        k(Oppsett, "Stilsett", "VST"),
        k(Oppsett, "Dokumentmaler", "VDM"),
        k(Oppsett, "Tekstmaler", "VTM"),
        k(Oppsett, "Evalueringer", "VEV"),
        k(Oppsett, "Oppslagsverdier", "VEV"),
        k(Oppsett, "Rapportbygger", "VRB"),
        k(Standard, "Kontakter", "VKO", "txtSok"),
        k(Standard, "Personale", "VDT"),
        k(Standard, "Timeføring", "OTF"),
        k(Standard, "Oppgaver", "VOP"),
        k(Standard, "Rapporter", "VRA"),
        k(Standard, "Grupper", "VKG"),
    };
}

}

Modulmeny Modulmeny::beregn(const TilgangsRegler &regler)
{
    Modulmeny m;
    m.m_knapper = tabell();
    for (Knapp &k : m.m_knapper)
        k.aktiv = k.kode == AlltidAktiv || regler.harTilgang(k.kode, -2, -2);

    // "Rydd database" counts too: a group left with only that right must
    // still reach it.
    m.m_system = m.noenAktiv({"Brukere", "Tilganger", "Oppdatering", "Backup", "Rydd database"});
    // Evalueringer and Oppslagsverdier carry the always-open code, so they are left out here;
    // counting them would show this group to every user.
    m.m_oppsett = m.noenAktiv({"Bedriften", "Avdelinger", "Tiltaksordninger", "Tekstmaler", "Dokumentmaler", "Stilsett",
                               "Rapportbygger"});
    // The everyday group goes only when another group is there instead.
    m.m_standard = m.noenAktiv({"Kontakter", "Personale", "Oppgaver", "Rapporter", "Grupper", QString::fromUtf8("Timeføring")})
        || !(m.m_system || m.m_oppsett);
    m.m_visRapporter = regler.harTilgang(QStringLiteral("VRA"), -2, -2);
    return m;
}

// A linear search by display text, so the first button with that text decides.
bool Modulmeny::aktiv(const QString &tekst) const
{
    for (const Knapp &k : m_knapper) {
        if (k.tekst == tekst)
            return k.aktiv;
    }
    return false;
}

bool Modulmeny::noenAktiv(const QStringList &tekster) const
{
    for (const QString &t : tekster) {
        if (aktiv(t))
            return true;
    }
    return false;
}

bool Modulmeny::gruppeSynlig(const QString &gruppe) const
{
    if (gruppe == System)
        return m_system;
    if (gruppe == Oppsett)
        return m_oppsett;
    if (gruppe == Standard)
        return m_standard;
    return false;
}
