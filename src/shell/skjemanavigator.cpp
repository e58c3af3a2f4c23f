/*
 * Opens screens by form code. VisSkjema saves any pending edit, parses and looks up the code,
 * judges the record's and the module's rights, and shows the screen in its pane through
 * Skallvindu; if showing fails, the previous panes and rights are put back. The navigator keeps
 * the active list and form (m_velger, m_skjema), the rights call each was shown under, a history
 * ring that back, forward and return replay through VisSkjema without recording, and the command
 * state it pushes to the window. OppdaterTilgang judges the shown screens again after the rules
 * change and closes those no longer allowed.
 */
#include "skjemanavigator.h"

#include "lagreventende.h"
#include "redigeringsokt.h"
#include "skallvindu.h"
#include "skjemakode.h"
#include "skjemaregister.h"
#include "skjerm.h"
#include "skjermfabrikk.h"

#include "access/tilgangsregler.h"
#include "foundation/sqlidentifikator.h"
#include "foundation/logfile.h"
#include "foundation/meldingstjeneste.h"

#include <exception>
#include <typeinfo>

namespace {

const QString IngenTilgangTekst = QStringLiteral("Ingen tilgang til denne enheten");
const QString IngenPosttilgangTekst = QStringLiteral("Du har ikke tilgang til denne posten.");
const QString VisningsfeilTekst = QStringLiteral("Det oppstod en feil ved visning av skjema.");

// The log text for a failed show: a fixed prefix, the code as asked for, and the reason on a line
// of its own.
QString feilLinje(const QString &kode, const QString &melding)
{
    return QStringLiteral("!FEIL! - Feil ved visning av skjema med kode: ") + kode + QLatin1Char('\n') + melding;
}

// "name=number" split at its last "="; the name must be a control name.
bool delVedSisteLik(const QString &tekst, QString *navn, QString *verdi)
{
    // The last "=" splits, so "a=b=3" gives the name "a=b" and the value "3"; the callers then
    // check the name as an identifier.
    const qsizetype lik = tekst.lastIndexOf(QLatin1Char('='));
    if (lik < 0)
        return false;
    *navn = tekst.left(lik).trimmed();
    *verdi = tekst.mid(lik + 1).trimmed();
    return true;
}

}

// Shows the busy cursor from the first VisSkjema until the outermost one ends.
class Skjemanavigator::Opptatt
{
public:
    // A depth count, because VisSkjema can run nested (a list bringing along its form,
    // OppdaterTilgang opening a list). Only the outermost turns the cursor on and off.
    explicit Opptatt(Skjemanavigator &n) : m_n(n)
    {
        if (m_n.m_opptattDybde++ == 0)
            m_n.m_vindu.settOpptatt(true);
    }
    ~Opptatt()
    {
        if (--m_n.m_opptattDybde == 0)
            m_n.m_vindu.settOpptatt(false);
    }
    Opptatt(const Opptatt &) = delete;
    Opptatt &operator=(const Opptatt &) = delete;

private:
    Skjemanavigator &m_n;
};

Skjemanavigator::Skjemanavigator(const SkjemaRegister &skjemaRegister, TilgangsRegler &tilgang,
                                 SkjermFabrikk &fabrikk, Skallvindu &vindu)
    : m_register(skjemaRegister), m_tilgang(tilgang), m_fabrikk(fabrikk), m_vindu(vindu)
{
}

// With no session or nothing pending this returns true. A false return means the caller must not
// change screens. After a successful save the shown screens are read again, so they show what was
// written.
bool Skjemanavigator::lagreVentende()
{
    if (!m_okt || !m_okt->harVentendeEndring())
        return true;
    if (!::lagreVentende(*m_okt, meldingstjeneste(), QStringLiteral("før bytte av skjermbilde"),
                         QStringLiteral("og skjermbildet ble ikke byttet")))
        return false;
    OppdaterData();
    return true;
}

// Every rejection of a code's shape or filter goes through here. It logs at level 2, shows the
// reason to the user and returns UgyldigKode.
Skjemanavigator::Resultat Skjemanavigator::avvisKode(const QString &kode, const QString &grunn)
{
    SkrivLogg(QStringLiteral("!FEIL! - Ugyldig skjemakode avvist: \"") + kode + QStringLiteral("\" (") + grunn
                  + QLatin1Char(')'),
              2);
    meldingstjeneste().visFeil(QStringLiteral("Skjemaet kan ikke åpnes: ugyldig skjemakode \"") + kode
                               + QStringLiteral("\" (") + grunn + QStringLiteral(")."));
    return Resultat::UgyldigKode;
}

// Nullopt means no per-record rule applies, and the caller falls back to the module check. A value
// means the record's own department and owner decide. Example: "SDT:Id=5" on a form, with
// m_postsjekk set and the code covered by Posttilgang, asks m_postsjekk("SDT", 5). "SDT:Id=0" and
// "SDT:PersonId=5" give nullopt.
std::optional<Posttilgang::Vurdering> Skjemanavigator::vurderPost(const TSkjemaRec &post,
                                                                 const Postfilter &filter) const
{
    // "Id=0" is an empty form for a new record: the module's Ny right governs it.
    // Besides the forms, other screens opened on a record of their own
    // (the document editor on a journal entry) are judged by it.
    if (!m_postsjekk || post.Kategori == SkjemaKategori::Velger || post.Kategori == SkjemaKategori::Rapport
        || filter.tom() || filter.verdi() <= 0
        || filter.kolonne().compare(QStringLiteral("Id"), Qt::CaseInsensitive) != 0
        || !Posttilgang::gjelderPost(post.Kode))
        return std::nullopt;
    return m_postsjekk(post.Kode, filter.verdi());
}

// The order is save, parse, look up, check the text after the colon, judge rights, load rights,
// show, and put back on failure. Every early return happens before anything on screen or in the
// rights has changed.
Skjemanavigator::Resultat Skjemanavigator::VisSkjema(const QString &kode, const VisValg &valg)
{
    SkrivLogg(QStringLiteral("VisSkjema med ") + kode + QStringLiteral(" starter"), 3);

    if (!lagreVentende())
        return Resultat::LagringFeilet;

    QString grunn;
    const std::optional<Skjemakode> skjemakode = Skjemakode::tolk(kode, &grunn);
    if (!skjemakode)
        return avvisKode(kode, grunn);

    const TSkjemaRec *post = m_register.FinnSkjema(skjemakode->kode());
    if (!post) {
        SkrivLogg(feilLinje(kode, QStringLiteral("Skjemakoden finnes ikke i skjemaregisteret")), 2);
        meldingstjeneste().visFeil(QStringLiteral("Fant ikke skjema med kode \"") + skjemakode->kode()
                                   + QStringLiteral("\"."));
        return Resultat::UkjentKode;
    }

    // What may follow the colon depends on the entry: a report takes a
    // parameter list, a screen one record filter.
    Postfilter filter;
    // For a report the text after the colon is later passed unchanged to the report window; only
    // its shape is checked here. The filter stays empty.
    if (post->Kategori == SkjemaKategori::Rapport) {
        if (!Skjemakode::gyldigeRapportparametre(skjemakode->etterKolon(), &grunn))
            return avvisKode(kode, grunn);
    } else {
        const std::optional<Postfilter> f = Postfilter::tolk(skjemakode->etterKolon(), &grunn);
        if (!f)
            return avvisKode(kode, grunn);
        filter = *f;
    }

    // A record is judged by its own department and owner on every way in,
    // from the rules as they are now. Nothing of a refused record is shown.
    // A form opened without a record shows the record it last had.
    Postfilter postFilter = filter;
    // postFilter is used only to judge rights. The filter handed to vis() stays empty, so the
    // screen keeps its record. Example: asking for "SDT" after "SDT:Id=5" was shown judges record
    // 5 again.
    if (postFilter.tom() && post->Kategori == SkjemaKategori::Skjema) {
        if (const Skjerm *finnes = m_fabrikk.finnes(post->SkjemaNavn))
            postFilter = finnes->postFilter();
    }
    // A built-in report is run from the report list: its right is that
    // list's, whichever way the report is asked for.
    const QString rettKode = post->Kategori == SkjemaKategori::Rapport ? QStringLiteral("VRA") : post->Kode;
    // The rights call to load: the options' department and owner, unless a record judgement below
    // replaces them.
    Tilgangskall kall {rettKode, valg.Avdeling, valg.Eier, valg.SjekkTilgang};
    const std::optional<Posttilgang::Vurdering> postrett = vurderPost(*post, postFilter);
    if (postrett) {
        if (postrett->utfall == Posttilgang::Utfall::Nekt) {
            SkrivLogg(QStringLiteral("Ingen tilgang til posten: ") + kode, 3);
            meldingstjeneste().visFeil(IngenPosttilgangTekst);
            return Resultat::IngenTilgang;
        }
        // The record's own department and owner replace the caller's, and the call counts as
        // checked.
        kall.avdeling = postrett->avdeling;
        kall.eier = postrett->eier;
        kall.sjekket = true;
    }

    // The check leaves the current rights alone when it refuses, so the
    // screen still shown keeps obeying its own.
    if (valg.SjekkTilgang && !postrett && !m_tilgang.harTilgang(rettKode, valg.Avdeling, valg.Eier)) {
        SkrivLogg(QStringLiteral("Ingen tilgang til skjema med kode: ") + kode, 3);
        meldingstjeneste().visFeil(IngenTilgangTekst);
        return Resultat::IngenTilgang;
    }

    // The busy cursor stays on until this call returns, across nested calls too.
    Opptatt opptatt(*this);
    // A snapshot of the panes, the list's visibility and the form's rights call, restored below if
    // showing fails.
    const Aktiv forrigeVelger = m_velger;
    const Aktiv forrigeSkjema = m_skjema;
    const bool forrigeSynlig = m_velgerSynlig;
    const Tilgangskall forrigeSkjemaTilgang = m_skjemaTilgang;
    // The rights are loaded before showing, because vis() hands the screen
    // m_tilgang.aktivTilgang() and builds the commands from them.
    m_tilgang.HentTilgang(kall.kode, kall.avdeling, kall.eier, true);
    // Lists and reports do not replace the form's remembered call. tilgangskallFor() uses this
    // call when the rights are judged again.
    if (post->Kategori != SkjemaKategori::Velger && post->Kategori != SkjemaKategori::Rapport)
        m_skjemaTilgang = kall;

    Resultat resultat = Resultat::Feil;
    // Exceptions from the window or a screen are caught, so the rollback below still runs.
    try {
        if (post->Kategori == SkjemaKategori::Rapport) {
            m_vindu.apneRapport(*post, skjemakode->etterKolon());
            resultat = Resultat::RapportApnet;
        } else {
            resultat = vis(*post, filter, valg, kode);
        }
    } catch (const std::exception &e) {
        SkrivLogg(feilLinje(kode, QString::fromLocal8Bit(e.what()) + QStringLiteral(" - ")
                                      + QString::fromLatin1(typeid(e).name())),
                  2);
        meldingstjeneste().visFeil(VisningsfeilTekst);
        resultat = Resultat::Feil;
    } catch (...) {
        SkrivLogg(feilLinje(kode, QStringLiteral("ukjent feil")), 2);
        meldingstjeneste().visFeil(VisningsfeilTekst);
        resultat = Resultat::Feil;
    }

    // Only a screen actually shown becomes the rights to restore later. An opened report leaves
    // m_gjeldendeTilgang as it was.
    if (resultat == Resultat::Vist || resultat == Resultat::RapportApnet) {
        if (resultat == Resultat::Vist)
            m_gjeldendeTilgang = kall;
        return resultat;
    }

    // The screens shown before stay, and so do their rights.
    if (m_skjema.skjerm != forrigeSkjema.skjerm && forrigeSkjema.skjerm)
        m_vindu.vis(*forrigeSkjema.skjerm, Rute::Skjema, m_skjema.skjerm);
    if (m_velger.skjerm != forrigeVelger.skjerm && forrigeVelger.skjerm)
        m_vindu.vis(*forrigeVelger.skjerm, Rute::Velger, m_velger.skjerm);
    m_skjema = forrigeSkjema;
    m_skjemaTilgang = forrigeSkjemaTilgang;
    m_velger = forrigeVelger;
    settVelgerSynlig(forrigeSynlig);
    // HentTilgang above replaced the loaded rights, so those of the last shown screen are loaded
    // again. If none were ever remembered, the rights loaded for this code remain.
    if (m_gjeldendeTilgang)
        m_tilgang.HentTilgang(m_gjeldendeTilgang->kode, m_gjeldendeTilgang->avdeling, m_gjeldendeTilgang->eier, true);
    return resultat;
}

// Gets or creates the screen, places a new one, maps the filter onto a column the screen knows,
// shows it in its pane, then applies rights, filter, page and preset, reads once, sets focus,
// records history and sets the commands. Returns IkkeTilgjengelig when the factory has no such
// screen.
Skjemanavigator::Resultat Skjemanavigator::vis(const TSkjemaRec &post, const Postfilter &filter,
                                               const VisValg &valg, const QString &kode)
{
    bool nyLaget = false;
    Skjerm *skjerm = m_fabrikk.hent(post.SkjemaNavn, &nyLaget);
    if (!skjerm) {
        SkrivLogg(feilLinje(kode, QStringLiteral("Skjermen T") + post.SkjemaNavn + QStringLiteral(" finnes ikke")), 2);
        meldingstjeneste().visFeil(VisningsfeilTekst);
        return Resultat::IkkeTilgjengelig;
    }
    const bool erVelger = post.Kategori == SkjemaKategori::Velger;
    const Rute rute = erVelger ? Rute::Velger : Rute::Skjema;
    // A jump to a related record starts from the form shown: taken before
    // the form (perhaps the same screen on another record) changes.
    std::optional<THistorikkRec> returpunkt;
    // A return point exists only for a jump that records history, from a form that is shown.
    if (valg.Retur && valg.LagHistorikk && !erVelger && m_skjema.skjerm && m_skjema.post)
        returpunkt = historikkRad(*m_skjema.post, *m_skjema.skjerm);
    // Skallvindu expects each screen to be placed once, right after it was created.
    if (nyLaget)
        m_vindu.plasser(*skjerm, rute);

    // The filter must name a column the screen filters on; the screen binds
    // the value. Its own spelling of the column is kept.
    Postfilter skjermFilter;
    if (!filter.tom()) {
        // The loop does not stop at a match, so the last matching spelling wins. Example: the
        // filter "id=5" against the columns {"Id"} becomes "Id=5".
        for (const QString &kolonne : skjerm->filterKolonner()) {
            if (kolonne.compare(filter.kolonne(), Qt::CaseInsensitive) == 0)
                skjermFilter = Postfilter(kolonne, filter.verdi());
        }
        // The screen may already have been created and placed, but nothing has been shown yet, so
        // the caller's rollback leaves the panes as they were.
        if (skjermFilter.tom())
            return avvisKode(kode, QStringLiteral("skjermbildet kan ikke filtreres på ") + filter.kolonne());
    }

    if (erVelger) {
        settVelgerSynlig(true);
        // The previous screen is passed only when it is a different one, so showing the same
        // screen again does not hide it.
        m_vindu.vis(*skjerm, Rute::Velger, m_velger.skjerm != skjerm ? m_velger.skjerm : nullptr);
        m_velger = {skjerm, &post};
    } else {
        // A screen of category Annet hides the list pane; a form leaves it as it is.
        if (post.Kategori == SkjemaKategori::Annet)
            settVelgerSynlig(false);
        m_vindu.vis(*skjerm, Rute::Skjema, m_skjema.skjerm != skjerm ? m_skjema.skjerm : nullptr);
        m_skjema = {skjerm, &post};
    }

    // The rights and the filter are set before the single full read, so the screen reads its data
    // under both.
    skjerm->settTilgang(m_tilgang.aktivTilgang());
    if (!skjermFilter.tom())
        skjerm->settPostFilter(skjermFilter);
    if (!valg.Side.isEmpty())
        velgSide(*skjerm, erVelger, valg.Side);
    if (erVelger && !valg.VelgerVerdi.isEmpty())
        velgVerdi(*skjerm, valg.VelgerVerdi);
    skjerm->Oppdater(Oppdatering::LastPaNytt);
    if (!valg.FokusKontroll.isEmpty())
        skjerm->settFokus(valg.FokusKontroll, !erVelger);

    // Lists are never recorded.
    if (valg.LagHistorikk && !erVelger)
        leggTilHistorikk(post, *skjerm, valg.Retur, returpunkt);
    settKommandoer(post);
    SkrivLogg(QStringLiteral("Vist skjema med kode: ") + kode, 3);

    // A list brings along its module's form when that form has been in use
    // and another form is shown.
    if (erVelger && post.Kode.size() >= 2) {
        // Example: the list "VDT" brings along "SDT". This happens only when that form's screen
        // already exists, is not the form shown, and its last record is not refused. The nested
        // VisSkjema repeats every check and records history.
        const TSkjemaRec *form = m_register.FinnSkjema(QLatin1Char('S') + post.Kode.mid(1));
        if (form && form->Kategori == SkjemaKategori::Skjema) {
            Skjerm *formSkjerm = m_fabrikk.finnes(form->SkjemaNavn);
            const auto postrett = formSkjerm ? vurderPost(*form, formSkjerm->postFilter()) : std::nullopt;
            const bool nektet = postrett && postrett->utfall == Posttilgang::Utfall::Nekt;
            if (formSkjerm && formSkjerm != m_skjema.skjerm && !nektet)
                VisSkjema(form->Kode);
        }
    }
    return Resultat::Vist;
}

// "Name=n" activates selection n in a list, or switches a form to page n of the named tab. A bad
// value is logged and ignored, and the screen is still shown.
void Skjemanavigator::velgSide(Skjerm &skjerm, bool erVelger, const QString &side)
{
    QString navn, tall;
    bool ok = delVedSisteLik(side, &navn, &tall) && SqlIdentifikator::gyldig(navn);
    // A number that fails to parse clears ok, so it lands in the ignored branch.
    const int nummer = ok ? tall.toInt(&ok) : 0;
    if (!ok) {
        SkrivLogg(QStringLiteral("!FEIL! - Ugyldig sidevalg ignorert: ") + side, 2);
        return;
    }
    if (erVelger)
        skjerm.AktiverUtvalg(nummer);
    else
        skjerm.ByttFlipp(navn, nummer);
}

// "Name=value" presets the named control of a list to an integer. "Name=" gives 0; a non-numeric
// value is logged and ignored.
void Skjemanavigator::velgVerdi(Skjerm &skjerm, const QString &velgerVerdi)
{
    QString navn, tekst;
    if (!delVedSisteLik(velgerVerdi, &navn, &tekst) || !SqlIdentifikator::gyldig(navn)) {
        SkrivLogg(QStringLiteral("!FEIL! - Ugyldig forhåndsvalg ignorert: ") + velgerVerdi, 2);
        return;
    }
    // An empty value is 0, as "0" + the text.
    bool ok = true;
    const int verdi = tekst.isEmpty() ? 0 : tekst.toInt(&ok);
    if (!ok) {
        SkrivLogg(QStringLiteral("!FEIL! - Ugyldig forhåndsvalg ignorert: ") + velgerVerdi, 2);
        return;
    }
    skjerm.settVelgerVerdi(navn, verdi);
}

// The history entry for a screen is its code with its current filter ("SDT:Id=5"), its icon, its
// focused control, and its title, or the registry name when there is no title.
std::optional<THistorikkRec> Skjemanavigator::historikkRad(const TSkjemaRec &post, const Skjerm &skjerm) const
{
    const QString filter = skjerm.postFilter().tekst();
    // A form without a record is not worth returning to.
    if (post.Kategori == SkjemaKategori::Skjema && filter.isEmpty())
        return std::nullopt;
    THistorikkRec rad;
    rad.Kode = filter.isEmpty() ? post.Kode : post.Kode + QLatin1Char(':') + filter;
    rad.Ikon = post.IkonNr;
    rad.Fokus = skjerm.fokusKontroll();
    rad.Tekst = skjerm.infoTittel();
    if (rad.Tekst.isEmpty())
        rad.Tekst = post.Navn;
    return rad;
}

void Skjemanavigator::leggTilHistorikk(const TSkjemaRec &post, const Skjerm &skjerm, bool retur,
                                       const std::optional<THistorikkRec> &returpunkt)
{
    std::optional<THistorikkRec> rad = historikkRad(post, skjerm);
    if (!rad)
        return;
    rad->Retur = retur;
    // The screen jumped from becomes a return point: Escape on the screen
    // reached comes back to it. It is the entry shown unless the form moved
    // to another record on its own; then it is recorded here.
    if (returpunkt && returpunkt->Kode != rad->Kode) {
        if (m_historikk.rad(m_historikk.pos()).Kode == returpunkt->Kode) {
            m_historikk.markerRetur(m_historikk.pos());
        } else {
            THistorikkRec fra = *returpunkt;
            fra.Retur = true;
            m_historikk.leggTil(fra);
        }
    }
    m_historikk.leggTil(*rad);
}

// New and delete need both the loaded right and the registry's flag. Print follows the form pane,
// whichever pane was just shown.
void Skjemanavigator::settKommandoer(const TSkjemaRec &post)
{
    const AktivTilgang &a = m_tilgang.aktivTilgang();
    Kommandotilstand k;
    k.ny = a.Ny && post.Ny;
    k.nyTekst = post.NyTekst;
    k.slett = a.Slett && post.Slett;
    k.slettTekst = post.SlettTekst;
    k.video = post.VisVideo;
    k.videoTekst = post.VideoTekst;
    k.skrivUt = m_skjema.skjerm && m_skjema.skjerm->kanSkriveUt();
    k.tilbake = m_historikk.kanGaTilbake();
    k.frem = m_historikk.kanGaFrem();
    m_kommandoer = k;
    m_vindu.settKommandoer(m_kommandoer);
}

void Skjemanavigator::oppdaterHistorikkKommandoer()
{
    m_kommandoer.tilbake = m_historikk.kanGaTilbake();
    m_kommandoer.frem = m_historikk.kanGaFrem();
    m_vindu.settKommandoer(m_kommandoer);
}

// The window is told only when visibility actually changes.
void Skjemanavigator::settVelgerSynlig(bool synlig)
{
    if (m_velgerSynlig == synlig)
        return;
    m_velgerSynlig = synlig;
    m_vindu.settVelgerSynlig(synlig);
}

// The list is read again only while its pane is visible.
void Skjemanavigator::OppdaterData()
{
    SkrivLogg(QStringLiteral("OppdaterData starter .."), 0);
    if (m_velger.skjerm && m_velgerSynlig)
        m_velger.skjerm->Oppdater(Oppdatering::LesIgjen);
    if (m_skjema.skjerm)
        m_skjema.skjerm->Oppdater(Oppdatering::LesIgjen);
}

// The stored call belongs only to the form shown under the same code. Any other screen gets a call
// for its code with -2 for department and owner, as the list checks here use.
Skjemanavigator::Tilgangskall Skjemanavigator::tilgangskallFor(const Aktiv &aktiv) const
{
    if (aktiv.skjerm == m_skjema.skjerm && m_skjemaTilgang.kode == aktiv.post->Kode)
        return m_skjemaTilgang;
    return {aktiv.post->Kode, -2, -2};
}

// The list is judged first, then the form. A refused form may be replaced by its module's list,
// and finally the rights and commands of whatever is shown are loaded again.
void Skjemanavigator::OppdaterTilgang()
{
    SkrivLogg(QStringLiteral("Tilgangen til skjermbildene vurderes på nytt"), 3);

    // The list is closed and its pane hidden when its module is no longer allowed.
    if (m_velger.skjerm && m_velger.post && !m_tilgang.harTilgang(m_velger.post->Kode, -2, -2)) {
        Skjerm *velger = m_velger.skjerm;
        m_velger = {};
        m_vindu.lukk(*velger, Rute::Velger);
        settVelgerSynlig(false);
    }

    const TSkjemaRec *lukketSkjema = nullptr;
    if (m_skjema.skjerm && m_skjema.post) {
        Tilgangskall kall = tilgangskallFor(m_skjema);
        bool synlig = false;
        if (const auto v = vurderPost(*m_skjema.post, m_skjema.skjerm->postFilter())) {
            synlig = v->utfall != Posttilgang::Utfall::Nekt;
            kall.avdeling = v->avdeling;
            kall.eier = v->eier;
        } else {
            // Without a record judgement, a form shown without a check stays visible; otherwise
            // the module check is made again.
            synlig = !kall.sjekket || m_tilgang.harTilgang(kall.kode, kall.avdeling, kall.eier);
        }
        const AktivTilgang rettigheter = m_tilgang.rettigheter(kall.kode, kall.avdeling, kall.eier);
        // An edit of the form the user may no longer save is not saved. A
        // form that was read-only has none: the edit is another screen's.
        if (m_okt && m_skjema.skjerm->tilgang().Rediger && (!synlig || !rettigheter.Rediger))
            m_okt->forkast();
        if (synlig) {
            m_skjemaTilgang = kall;
            m_skjema.skjerm->settTilgang(rettigheter);
        } else {
            SkrivLogg(QStringLiteral("Tilgangen til skjemaet som var åpent er tatt bort: ") + m_skjema.post->Kode, 2);
            lukketSkjema = m_skjema.post;
            Skjerm *skjema = m_skjema.skjerm;
            m_skjema = {};
            m_skjemaTilgang = {};
            m_vindu.lukk(*skjema, Rute::Skjema);
        }
    }
    if (m_velger.skjerm && m_velger.post)
        m_velger.skjerm->settTilgang(m_tilgang.rettigheter(m_velger.post->Kode, -2, -2));

    // The closed form's place goes to its module's list.
    if (lukketSkjema && lukketSkjema->Kode.size() >= 2) {
        const QString liste = QLatin1Char('V') + lukketSkjema->Kode.mid(1);
        if (m_register.FinnSkjema(liste) && m_tilgang.harTilgang(liste, -2, -2)
            && VisSkjema(liste, VisValg::utenHistorikk()) == Resultat::Vist)
            return;
    }

    // The commands follow the screen shown, with its new rights.
    const Aktiv &vist = m_skjema.skjerm ? m_skjema : m_velger;
    if (vist.skjerm && vist.post) {
        const Tilgangskall kall = tilgangskallFor(vist);
        m_tilgang.HentTilgang(kall.kode, kall.avdeling, kall.eier, true);
        m_gjeldendeTilgang = kall;
        OppdaterData();
        settKommandoer(*vist.post);
    } else {
        // With nothing shown, no rights are remembered and only the history commands remain.
        m_gjeldendeTilgang.reset();
        m_kommandoer = Kommandotilstand {};
        oppdaterHistorikkKommandoer();
    }
}

// The position moves only when the entry was actually shown. The entry is replayed without
// recording, so the ring keeps its entries.
Skjemanavigator::Resultat Skjemanavigator::gaTilHistorikk(int posisjon, bool medFokus)
{
    // A copy: showing the entry may record into the ring.
    const THistorikkRec rad = m_historikk.rad(posisjon);
    if (rad.tom())
        return Resultat::IngenEndring;
    VisValg valg = VisValg::utenHistorikk();
    if (medFokus)
        valg.FokusKontroll = rad.Fokus;
    const Resultat r = VisSkjema(rad.Kode, valg);
    if (r == Resultat::Vist) {
        m_historikk.settPos(posisjon);
        oppdaterHistorikkKommandoer();
    }
    return r;
}

Skjemanavigator::Resultat Skjemanavigator::HistorikkTilbake()
{
    if (!m_historikk.kanGaTilbake())
        return Resultat::IngenEndring;
    return gaTilHistorikk(Navigasjonshistorikk::forrige(m_historikk.pos()), true);
}

Skjemanavigator::Resultat Skjemanavigator::HistorikkFrem()
{
    if (!m_historikk.kanGaFrem())
        return Resultat::IngenEndring;
    return gaTilHistorikk(Navigasjonshistorikk::neste(m_historikk.pos()), true);
}

Skjemanavigator::Resultat Skjemanavigator::HistorikkGaTil(int posisjon)
{
    // Only positions in the back or forward lists count; the current position or an empty one
    // changes nothing.
    if (!m_historikk.tilbakeListe().contains(posisjon) && !m_historikk.fremListe().contains(posisjon))
        return Resultat::IngenEndring;
    return gaTilHistorikk(posisjon, false);
}

// Escape goes back only when the previous entry was marked as a return point by a jump.
Skjemanavigator::Resultat Skjemanavigator::HistorikkRetur()
{
    if (!m_historikk.kanGaTilbake())
        return Resultat::IngenEndring;
    const int forrige = Navigasjonshistorikk::forrige(m_historikk.pos());
    if (!m_historikk.rad(forrige).Retur)
        return Resultat::IngenEndring;
    return gaTilHistorikk(forrige, true);
}

// Finds the sibling screen by swapping the code's first letter: "SDT" with 'V' gives "VDT".
// Returns IngenEndring when that code is not in the registry or the code is shorter than 2.
Skjemanavigator::Resultat Skjemanavigator::visTilhorende(const Aktiv &fra, QChar forbokstav)
{
    if (!fra.post || fra.post->Kode.size() < 2)
        return Resultat::IngenEndring;
    const QString kode = forbokstav + fra.post->Kode.mid(1);
    if (!m_register.FinnSkjema(kode))
        return Resultat::IngenEndring;
    return VisSkjema(kode);
}

Skjemanavigator::Resultat Skjemanavigator::VisTilhorendeVelger()
{
    return visTilhorende(m_skjema, QLatin1Char('V'));
}

Skjemanavigator::Resultat Skjemanavigator::VisTilhorendeSkjema()
{
    return visTilhorende(m_velger, QLatin1Char('S'));
}

Skjemanavigator::Resultat Skjemanavigator::VisTilhorendeOversikt()
{
    return visTilhorende(m_velger, QLatin1Char('O'));
}

// Hiding is all it does. Showing also opens the list that belongs to the current form, if there is
// one.
void Skjemanavigator::VisSkjulVelger()
{
    if (m_velgerSynlig) {
        settVelgerSynlig(false);
        return;
    }
    settVelgerSynlig(true);
    VisTilhorendeVelger();
}

bool Skjemanavigator::LukkSkjema()
{
    // A failed save keeps the form open and returns false.
    if (!m_skjema.skjerm || !lagreVentende() || !m_skjema.skjerm)
        return false;
    Skjerm *skjerm = m_skjema.skjerm;
    m_skjema = {};
    m_vindu.lukk(*skjerm, Rute::Skjema);
    // The commands follow the list when it is visible; otherwise only back and forward are kept.
    if (m_velger.post && m_velgerSynlig) {
        settKommandoer(*m_velger.post);
    } else {
        m_kommandoer = Kommandotilstand {};
        oppdaterHistorikkKommandoer();
    }
    return true;
}

// The code always carries a colon, even with an empty filter ("SDT:"). The name is the screen's
// title, or the registry name when there is none.
std::optional<Bokmerke> Skjemanavigator::bokmerkeForAktivtSkjema() const
{
    if (!m_skjema.skjerm || !m_skjema.post)
        return std::nullopt;
    Bokmerke b;
    b.Kode = m_skjema.post->Kode + QLatin1Char(':') + m_skjema.skjerm->postFilter().tekst();
    b.Navn = m_skjema.skjerm->infoTittel();
    if (b.Navn.isEmpty())
        b.Navn = m_skjema.post->Navn;
    return b;
}

// A bookmark goes through every check of VisSkjema, as any other code does.
Skjemanavigator::Resultat Skjemanavigator::ApneBokmerke(const QString &kode)
{
    return VisSkjema(kode);
}
