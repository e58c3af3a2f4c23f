/*
 * Runs one heartbeat: refreshes the logged-in mark with the given clock, then asks about closing
 * for inactivity and then about an administrator's shutdown request. Each question is a Ja/Nei
 * message that answers Ja by itself when its countdown runs out. The first Ja gives Avslutt, else
 * the beat continues. slag blocks re-entry, so a beat arriving while a question waits returns
 * Fortsett at once.
 */
#include "hjerteslag.h"

#include "avslutningsforesporsler.h"
#include "innloggetstatus.h"

#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"

namespace {

// Button set 4: "Ja" and "Nei", with "Ja" as the button that counts down.
constexpr int JaNei = 4;

bool sporJa(const QString &tekst, const QString &tittel, int sekunder)
{
    // Anything other than SvarJa, such as Nei, counts as no.
    return meldingstjeneste().visMelding(Melding {tekst, tittel, JaNei, QStringLiteral("IDYes"), sekunder}) == SvarJa;
}

}

Hjerteslag::Hjerteslag(const QSqlDatabase &db, const Oppsett &oppsett, Klokke klokke, Inaktivtid inaktivtid)
    : m_db(db), m_oppsett(oppsett), m_klokke(std::move(klokke)), m_inaktivtid(std::move(inaktivtid))
{
}

bool Hjerteslag::inaktivGrenseNadd(bool inaktiv, int inaktivMinutt, qint64 inaktivSekunder)
{
    // Example: 10 minutes gives a limit of 600 seconds, so 599 idle seconds is not enough and 600
    // is; the product is taken in qint64.
    return inaktiv && inaktivMinutt > 0 && inaktivSekunder >= qint64(inaktivMinutt) * 60;
}

Hjerteslag::Utfall Hjerteslag::slag()
{
    if (m_iGang)
        return Utfall::Fortsett;
    m_iGang = true;
    const Utfall utfall = slagInni();
    // Cleared after the inner beat so the next beat runs again.
    m_iGang = false;
    return utfall;
}

Hjerteslag::Utfall Hjerteslag::slagInni()
{
    // Written before any question, so a beat that ends in a dialog still refreshes SisteLivstegn.
    InnloggetStatus::markerInnlogget(m_db, m_oppsett.brukerId, m_klokke());

    if (inaktivGrenseNadd(m_oppsett.inaktiv, m_oppsett.inaktivMinutt, m_inaktivtid())) {
        const QString tekst = QStringLiteral(
            "Vekra Tiltak har stått inaktiv en periode og din bruker vil bli automatisk logget av for å hindre "
            "misbruk av persondata, samt frigi tilkoblingen til databasen. \n\nVil du lukke Vekra Tiltak?");
        // Answering Nei goes on to the shutdown check in the same beat.
        if (sporJa(tekst, QStringLiteral("Avslutt Vekra Tiltak grunnet inaktivitet"), InaktivSvartidSekunder))
            return Utfall::Avslutt;
    }

    // A database error reads as no request, and the beat carries on.
    if (Avslutningsforesporsler::finnesAktiv(m_db, m_oppsett.brukerId).value_or(false)) {
        const QString tekst = QStringLiteral(
            "Administrator ønsker avslutte programmet på grunn av vedlikehold. \nKlikk Ja for å avslutte nå, "
            "eller Nei for å utsette litt (1/2 minutt).");
        // "Nei" asks again at the next beat.
        if (sporJa(tekst, QStringLiteral("Vekra Tiltak avsluttes"), AvslutningSvartidSekunder))
            return Utfall::Avslutt;
    }
    return Utfall::Fortsett;
}
