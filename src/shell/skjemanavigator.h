#pragma once

#include "bokmerke.h"
#include "kommandotilstand.h"
#include "navigasjonshistorikk.h"
#include "postfilter.h"
#include "visvalg.h"

#include "access/posttilgang.h"

#include <QString>

#include <functional>
#include <optional>

class Redigeringsokt;
class Skallvindu;
class Skjerm;
class SkjemaRegister;
class SkjermFabrikk;
class TilgangsRegler;
struct TSkjemaRec;

// The one way a screen is opened (VisSkjema), with the state of the two
// panes, the navigation history and the commands that follow the screen
// shown. It decides; the main window (Skallvindu) shows.
//
// Every way of opening - menu, list, bookmark, history step, a link on
// another screen - goes through VisSkjema and so through the access check.
// A form opened on a record ("SKO:Id=5") is judged by that record's own
// department and owner (Posttilgang), whatever the caller asked for: refused,
// or shown with the rights of the rule that lets the user see it, read-only
// when that rule gives no edit right. What the user must know is shown
// through the message service.
class Skjemanavigator
{
public:
    enum class Resultat {
        Vist,          // the screen is shown
        RapportApnet,  // a report was handed to the report window
        IngenEndring,  // nothing to do (no history step, no related screen)
        IngenTilgang,  // refused: "Ingen tilgang til denne enheten" (a record: "Du har ikke tilgang til denne posten.")
        UgyldigKode,   // refused: the code or its filter is malformed
        UkjentKode,    // no registry entry
        IkkeTilgjengelig, // the entry names a screen the program does not have
        LagringFeilet, // the pending edit could not be saved; nothing changed
        Feil,          // the screen failed while being shown; the previous screens stay
    };

    Skjemanavigator(const SkjemaRegister &skjemaRegister, TilgangsRegler &tilgang, SkjermFabrikk &fabrikk,
                    Skallvindu &vindu);

    // The pending edit saved before a screen change (may be nullptr).
    void settRedigeringsokt(Redigeringsokt *okt) { m_okt = okt; }

    // The judgement of one record by the current rules (the main window's
    // is Posttilgang on the session's database). Without it records are
    // judged by their module rule only.
    using Postsjekk = std::function<Posttilgang::Vurdering(const QString &skjemaKode, int postId)>;
    void settPostsjekk(Postsjekk sjekk) { m_postsjekk = std::move(sjekk); }

    Resultat VisSkjema(const QString &kode, const VisValg &valg = {});

    // Refreshes the shown list and form ("Les data på nytt", and screens
    // that changed data the other pane shows).
    void OppdaterData();

    // After the session's rules were read again: the screens shown are
    // judged anew. A list the user may no longer see is hidden; a form whose
    // record (or module) is no longer visible is closed with its pending edit
    // thrown away, and its module's list shown when that is still allowed; a
    // record that may no longer be changed turns read-only (its pending edit
    // thrown away). The shown screens are then read again.
    void OppdaterTilgang();

    // History commands. Each step shows its entry through VisSkjema with the
    // access check and without recording it again; the position moves only
    // when the entry was shown.
    Resultat HistorikkTilbake();
    Resultat HistorikkFrem();
    // An entry chosen in one of the drop-downs (a position they offered).
    Resultat HistorikkGaTil(int posisjon);
    // Escape: back to the previous entry when that is a return point (the
    // screen a jump to a related record was made from, or one reached by
    // such a jump).
    Resultat HistorikkRetur();
    const Navigasjonshistorikk &historikk() const { return m_historikk; }

    // The list of the shown form's module, and the form or overview of the
    // shown list's module; nothing when that code is not registered.
    Resultat VisTilhorendeVelger();
    Resultat VisTilhorendeSkjema();
    Resultat VisTilhorendeOversikt();
    // "Vis/skjul velger": hides the list pane, or shows it with the list of
    // the shown form's module.
    void VisSkjulVelger();
    // "Lukk skjema": saves the pending edit and hides the form shown; the
    // commands then follow the list shown (or none). False when there was
    // no form or the edit could not be saved.
    bool LukkSkjema();
    bool velgerSynlig() const { return m_velgerSynlig; }

    // The bookmark for the form shown: its code, ":" and its filter (the
    // colon even when the filter is empty), titled as the history would.
    std::optional<Bokmerke> bokmerkeForAktivtSkjema() const;
    Resultat ApneBokmerke(const QString &kode);

    Skjerm *aktivVelger() const { return m_velger.skjerm; }
    Skjerm *aktivtSkjema() const { return m_skjema.skjerm; }
    const TSkjemaRec *aktivVelgerPost() const { return m_velger.post; }
    const TSkjemaRec *aktivtSkjemaPost() const { return m_skjema.post; }
    const Kommandotilstand &kommandoer() const { return m_kommandoer; }

private:
    struct Aktiv
    {
        Skjerm *skjerm = nullptr;
        const TSkjemaRec *post = nullptr;
    };
    struct Tilgangskall
    {
        QString kode;
        int avdeling = -2;
        int eier = -2;
        // Opened with the access check (a screen every user must reach is not).
        bool sjekket = true;
    };
    class Opptatt;

    bool lagreVentende();
    Resultat avvisKode(const QString &kode, const QString &grunn);
    std::optional<Posttilgang::Vurdering> vurderPost(const TSkjemaRec &post, const Postfilter &filter) const;
    Tilgangskall tilgangskallFor(const Aktiv &aktiv) const;
    Resultat vis(const TSkjemaRec &post, const Postfilter &filter, const VisValg &valg, const QString &kode);
    void velgSide(Skjerm &skjerm, bool erVelger, const QString &side);
    void velgVerdi(Skjerm &skjerm, const QString &velgerVerdi);
    // The history entry of a screen as it is now; none for a form without a record.
    std::optional<THistorikkRec> historikkRad(const TSkjemaRec &post, const Skjerm &skjerm) const;
    void leggTilHistorikk(const TSkjemaRec &post, const Skjerm &skjerm, bool retur,
                          const std::optional<THistorikkRec> &returpunkt);
    Resultat gaTilHistorikk(int posisjon, bool medFokus);
    Resultat visTilhorende(const Aktiv &fra, QChar forbokstav);
    void settKommandoer(const TSkjemaRec &post);
    void oppdaterHistorikkKommandoer();
    void settVelgerSynlig(bool synlig);

    const SkjemaRegister &m_register;
    TilgangsRegler &m_tilgang;
    SkjermFabrikk &m_fabrikk;
    Skallvindu &m_vindu;
    Redigeringsokt *m_okt = nullptr;
    Postsjekk m_postsjekk;

    Aktiv m_velger;
    Aktiv m_skjema;
    bool m_velgerSynlig = false;
    std::optional<Tilgangskall> m_gjeldendeTilgang;
    // The department and owner the form shown was judged by.
    Tilgangskall m_skjemaTilgang;
    Navigasjonshistorikk m_historikk;
    Kommandotilstand m_kommandoer;
    int m_opptattDybde = 0;
};
