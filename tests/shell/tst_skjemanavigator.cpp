/*
 * Drives Skjemanavigator through fake screens and a fake main window that log every call, and
 * checks the Resultat each call gives as well as what was created, shown, filtered, locked and
 * recorded. Oppsett wires a fixed registry, access rules for a user in department 3 as person 7,
 * and a screen factory whose creators count instances and keep pointers to them. Tests replace
 * o.tilgang between calls and expect later calls to be judged by the new rules. Data-driven cases
 * cover record access over four ways of opening, code validation, list presets and Escape after a
 * jump. Other tests cover pending edits, failures while showing, reports, bookmarks and the busy
 * flag.
 */
#include "shell/kommandotilstand.h"
#include "shell/redigeringsokt.h"
#include "shell/skallvindu.h"
#include "shell/skjemanavigator.h"
#include "shell/skjemaregister.h"
#include "shell/skjerm.h"
#include "shell/skjermfabrikk.h"

#include "access/posttilgang.h"
#include "access/tilgangsregler.h"
#include "foundation/logfile.h"
#include "foundation/skriptedemeldinger.h"
#include "foundation/tprog.h"

#include "fakeredigering.h"

#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

using Resultat = Skjemanavigator::Resultat;
using Utfall = Posttilgang::Utfall;

// The ways a record is opened.
enum class Vei { Liste, Bokmerke, Historikk, Lenke };
// These declarations let Vei and TTilgang serve as QTest data columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Vei)
Q_DECLARE_METATYPE(TTilgang)

namespace {

// A screen that records what the shell asks of it.
class FakeSkjerm : public Skjerm
{
public:
    explicit FakeSkjerm(const QString &navn) : navn(navn) {}

    // The name the screen was registered under; navnPa prints it in the window log lines.
    QString navn;
    // Returned by filterKolonner; left empty for screens that take no filter, which is why
    // "OTF:Id=5" is rejected.
    QStringList kolonner;
    Postfilter filter;
    QString tittel;
    QString fokus;
    // Returned by kanSkriveUt; a test sets it before a show to see the print command follow the
    // screen.
    bool skrivUt = false;
    // When set, the refresh throws, so a test can fail a screen after it was put in front.
    bool feilVedOppdatering = false;
    // Ordered log of filter, focus, page, selection, value and refresh calls; tests compare exact
    // sequences or clear it to isolate one step.
    QStringList hendelser;
    // Every Skrivebeskytt argument in order; last() is the current state, and true means the form
    // may be edited.
    QList<bool> skrivebeskyttelser;

    QStringList filterKolonner() const override { return kolonner; }
    void settPostFilter(const Postfilter &f) override
    {
        filter = f;
        // Logging the filter text shows its order relative to the refresh, e.g. "filter Id=1"
        // before "oppdater a+".
        hendelser << QStringLiteral("filter ") + f.tekst();
    }
    Postfilter postFilter() const override { return filter; }
    QString infoTittel() const override { return tittel; }
    QString fokusKontroll() const override { return fokus; }
    void settFokus(const QString &kontroll, bool merkAlt) override
    {
        // arg(bool) prints 1 or 0, giving lines such as "fokus dtxtNavn 1".
        hendelser << QStringLiteral("fokus %1 %2").arg(kontroll).arg(merkAlt);
    }
    bool ByttFlipp(const QString &sidekontroll, int side) override
    {
        hendelser << QStringLiteral("side %1 %2").arg(sidekontroll).arg(side);
        // Reports success so the navigator goes on after the page switch.
        return true;
    }
    bool AktiverUtvalg(int utvalgId) override
    {
        hendelser << QStringLiteral("utvalg %1").arg(utvalgId);
        return true;
    }
    bool settVelgerVerdi(const QString &kontroll, int verdi) override
    {
        hendelser << QStringLiteral("verdi %1 %2").arg(kontroll).arg(verdi);
        return true;
    }
    bool kanSkriveUt() const override { return skrivUt; }

protected:
    void OppdaterChange(Oppdatering hva) override
    {
        // The throw lets feilUnderVisningBeholderForrigeSkjerm check that the previous screen
        // comes back.
        if (feilVedOppdatering)
            throw std::runtime_error("lesefeil");
        // "a+" for Oppdatering::LastPaNytt, which opening with a filter gives; "a" for the plain
        // refresh that OppdaterData and a save give.
        hendelser << (hva == Oppdatering::LastPaNytt ? QStringLiteral("oppdater a+") : QStringLiteral("oppdater a"));
    }
    void Skrivebeskytt(bool kanRedigere) override { skrivebeskyttelser << kanRedigere; }
};

// Gives "-" for null, so a vis line with no previous screen ends in "-"; the cast holds because
// the factory here only makes FakeSkjerm.
QString navnPa(const Skjerm *s)
{
    return s ? static_cast<const FakeSkjerm *>(s)->navn : QStringLiteral("-");
}

// A main window that records what it is told.
class FakeVindu : public Skallvindu
{
public:
    // One line per window call, in call order; ruter compares the whole list.
    QStringList logg;
    // The last state pushed by settKommandoer; tests compare it with nav.kommandoer().
    Kommandotilstand kommandoer;
    bool opptatt = false;
    // Counts both setting and clearing, so one busy period adds 2.
    int opptattKall = 0;

    // Logged once per screen creation, because a created screen is kept and reused.
    void plasser(Skjerm &s, Rute r) override { logg << QStringLiteral("plasser %1 %2").arg(navnPa(&s), rute(r)); }
    void vis(Skjerm &s, Rute r, Skjerm *forrige) override
    {
        // The third field is the screen that pane showed before, e.g. "vis skjTimeforing Skjema
        // skjDeltaker".
        logg << QStringLiteral("vis %1 %2 %3").arg(navnPa(&s), rute(r), navnPa(forrige));
    }
    void lukk(Skjerm &s, Rute r) override { logg << QStringLiteral("lukk %1 %2").arg(navnPa(&s), rute(r)); }
    // arg(bool) prints 1 or 0.
    void settVelgerSynlig(bool synlig) override { logg << QStringLiteral("velger %1").arg(synlig); }
    void apneRapport(const TSkjemaRec &r, const QString &parametre) override
    {
        // Logs the entry code and the parameter text exactly as handed over.
        logg << QStringLiteral("rapport %1 %2").arg(r.Kode, parametre);
    }
    void settKommandoer(const Kommandotilstand &k) override { kommandoer = k; }
    void settOpptatt(bool o) override
    {
        opptatt = o;
        ++opptattKall;
    }

    // Only the vis lines; tests compare its count before and after a call to prove nothing new was
    // shown.
    QStringList vist() const { return logg.filter(QRegularExpression(QStringLiteral("^vis "))); }

private:
    static QString rute(Rute r) { return r == Rute::Velger ? QStringLiteral("Velger") : QStringLiteral("Skjema"); }
};

// Builds a registry entry; navn defaults to empty and is read as UTF-8, so "Timeføring" keeps its
// letter.
TSkjemaRec post(const char *kode, SkjemaKategori kategori, const char *skjemaNavn, const char *navn = "")
{
    TSkjemaRec s;
    s.Kode = kode;
    s.Kategori = kategori;
    s.SkjemaNavn = skjemaNavn;
    s.Navn = QString::fromUtf8(navn);
    return s;
}

// Thirteen entries: "SXX" names a screen with no creator, "SBR" one whose creator throws, and
// "SQQ" and "ODT" are absent on purpose.
SkjemaRegister lagRegister()
{
    TSkjemaRec sdt = post("SDT", SkjemaKategori::Skjema, "skjDeltaker", "Personale");
    // The entry allows Ny, Slett and video; kommandoerFolgerSkjermOgRettigheter shows that the
    // rule still withholds Slett.
    sdt.Ny = sdt.Slett = sdt.VisVideo = true;
    sdt.NyTekst = "Ny ansatt";
    sdt.SlettTekst = "Slett ansatt";
    sdt.VideoTekst = "Videohjelp for personale";
    // The icon number ends up as the history row's Ikon, checked as 5.
    sdt.IkonNr = 5;
    TSkjemaRec vdt = post("VDT", SkjemaKategori::Velger, "skjDeltakerVelger", "Personale");
    vdt.Ny = true;
    vdt.NyTekst = "Ny ansatt";
    return SkjemaRegister({vdt, sdt,
                           post("VKO", SkjemaKategori::Velger, "skjKontaktVelger", "Kontakter"),
                           post("SKO", SkjemaKategori::Skjema, "skjKontakt", "Kontakter"),
                           post("SOP", SkjemaKategori::Skjema, "skjOppgave", "Oppgave"),
                           post("SAV", SkjemaKategori::Skjema, "skjAvtale", "Avtale"),
                           post("SKG", SkjemaKategori::Skjema, "skjKontaktGruppe", "Kontaktgruppe"),
                           post("OTF", SkjemaKategori::Annet, "skjTimeforing", "Timeføring"),
                           post("OFS", SkjemaKategori::Annet, "skjForside", "Forside"),
                           post("SXX", SkjemaKategori::Skjema, "skjFinnesIkke"),
                           post("SBR", SkjemaKategori::Skjema, "skjBruker", "Bruker"),
                           post("SFE", SkjemaKategori::Skjema, "skjFeiler", "Feiler"),
                           post("R001", SkjemaKategori::Rapport, "skjR001")});
}

// Department and owner start at -1; omfang replaces them. Flags not given default to false.
TTilgang regel(const char *modul, bool vis, bool ny = false, bool slett = false, bool rediger = false)
{
    TTilgang t;
    t.Modul = modul;
    t.Avdeling = -1;
    t.Eier = -1;
    t.Vis = vis;
    t.Ny = ny;
    t.Slett = slett;
    t.Rediger = rediger;
    return t;
}

// Takes the rule by value and returns a changed copy, so a shared base rule such as kontaktAlt is
// left as it was.
TTilgang omfang(TTilgang t, int avdeling, int eier)
{
    t.Avdeling = avdeling;
    t.Eier = eier;
    return t;
}

// SDT may be viewed, created and edited; SOP and SFE may be viewed and edited; the rest may only
// be viewed. SKO has no edit right, so contact forms open read-only. There is no rule for the
// lists, SAV, SKG or OFS. VRA is needed for reports.
QList<TTilgang> alleRegler()
{
    return {regel("SDT", true, true, false, true), regel("SKO", true), regel("SOP", true, false, false, true),
            regel("OTF", true), regel("SBR", true), regel("SFE", true, false, false, true), regel("SXX", true),
            regel("R001", true), regel("VRA", true)};
}

// The navigator with its registry, rules, catalogue and window; counts how
// often each screen is created.
struct Oppsett
{
    // Members are built in declaration order, so reg, tilgang, fabrikk and vindu exist before nav
    // is built with them.
    SkjemaRegister reg = lagRegister();
    TilgangsRegler tilgang;
    SkjermFabrikk fabrikk;
    FakeVindu vindu;
    Skjemanavigator nav {reg, tilgang, fabrikk, vindu};
    SkriptedeMeldinger meldinger;
    // Tests read the navigator's error messages from meldinger through this member.
    MidlertidigMeldingstjeneste aktivMeldinger {meldinger};
    // Creations per screen name; a count above 1 would mean a screen was not reused.
    QHash<QString, int> laget;
    // Pointers to the screens the creators returned; a name absent here was never created, and
    // skjerm() then returns null.
    QHash<QString, FakeSkjerm *> skjermer;

    // Department 3 and person 7 are the user's; every TilgangsRegler built in the tests repeats
    // them.
    explicit Oppsett(const QList<TTilgang> &regler = alleRegler())
        : tilgang(regler, 3, 7)
    {
        // "skjFinnesIkke" is deliberately missing, so "SXX" gives IkkeTilgjengelig; "skjBruker"
        // gets a throwing creator below.
        for (const char *navn : {"skjDeltaker", "skjDeltakerVelger", "skjKontaktVelger", "skjKontakt", "skjOppgave",
                                 "skjTimeforing", "skjForside", "skjFeiler", "skjAvtale", "skjKontaktGruppe"}) {
            const QString n = QString::fromLatin1(navn);
            // The creator captures this, so Oppsett must outlive nav's use of the factory; member
            // order destroys nav first.
            fabrikk.registrer(n, [this, n]() {
                ++laget[n];
                auto s = std::make_unique<FakeSkjerm>(n);
                // Only these forms report the "Id" column, so only they accept "Id=n"; lists,
                // skjTimeforing and skjForside report none.
                if (n == QLatin1String("skjDeltaker") || n == QLatin1String("skjKontakt")
                    || n == QLatin1String("skjOppgave") || n == QLatin1String("skjFeiler")
                    || n == QLatin1String("skjAvtale") || n == QLatin1String("skjKontaktGruppe"))
                    s->kolonner = QStringList {QStringLiteral("Id")};
                // The pointer is stored before ownership moves out with the unique_ptr.
                skjermer[n] = s.get();
                return s;
            });
        }
        // A creator that throws; the navigator is expected to answer Resultat::Feil and keep the
        // screen shown before.
        fabrikk.registrer(QStringLiteral("skjBruker"), []() -> std::unique_ptr<Skjerm> {
            throw std::runtime_error("kan ikke lage skjermen");
        });
    }

    // Records by form module and id with the departments and owners they
    // are judged by, as Posttilgang reads them (the user: department 3,
    // person 7): contact 4 is the user's own, contact 5 belongs to person 9;
    // participant 2 is the user's in department 8; participant 6 has person
    // 9 responsible in departments 3 and 8.
    void medPoster()
    {
        // Keys are module key, colon, record id; each value lists the department and owner pairs
        // Posttilgang weighs.
        const QHash<QString, QList<Posttilgang::Par>> poster {
            {"KO:4", {{-2, 7}}}, {"KO:5", {{-2, 9}}}, {"DT:2", {{8, 7}}}, {"DT:6", {{8, 9}, {3, 9}}}};
        nav.settPostsjekk([this, poster](const QString &kode, int id) {
            // A record missing from the table gives Posttilgang::beste an empty list.
            return Posttilgang::beste(tilgang, kode, poster.value(TilgangsRegler::modulNokkel(kode) + ':' + QString::number(id)));
        });
    }

    // Null until the named screen has been created.
    FakeSkjerm *skjerm(const char *navn) { return skjermer.value(QString::fromLatin1(navn)); }
    // The code of the history row at the current position, i.e. what the history says is shown.
    QString vistKode() const { return nav.historikk().rad(nav.historikk().pos()).Kode; }
};

}

class TestSkjemanavigator : public QObject
{
    Q_OBJECT

private slots:
    void lagerSkjermVedForsteBrukOgBeholderDen()
    {
        Oppsett o;
        // Two records on the same form: the second show reuses the screen and only changes its
        // filter.
        QCOMPARE(o.nav.VisSkjema("SDT:Id=1"), Resultat::Vist);
        QCOMPARE(o.nav.VisSkjema("SDT:Id=2"), Resultat::Vist);
        QCOMPARE(o.nav.VisSkjema("VDT"), Resultat::Vist);
        // The code is matched regardless of case, so "sdt" reaches the same screen.
        QCOMPARE(o.nav.VisSkjema("sdt:Id=3"), Resultat::Vist);
        QCOMPARE(o.laget.value("skjDeltaker"), 1);
        QCOMPARE(o.laget.value("skjDeltakerVelger"), 1);
        QCOMPARE(o.laget.size(), 2);
        QCOMPARE(o.vindu.logg.filter("plasser"), QStringList({"plasser skjDeltaker Skjema", "plasser skjDeltakerVelger Velger"}));
        QCOMPARE(o.skjerm("skjDeltaker")->filter.tekst(), QStringLiteral("Id=3"));
        // The screen's own spelling of the column is kept.
        QCOMPARE(o.nav.VisSkjema("SDT:ID=4"), Resultat::Vist);
        // "ID=4" is accepted, yet the filter keeps "Id", the column as filterKolonner returns it.
        QCOMPARE(o.skjerm("skjDeltaker")->filter.tekst(), QStringLiteral("Id=4"));
    }

    void avvisningUtenTilgang()
    {
        // No rule for the time registration; a rule with Vis false for contacts.
        Oppsett o({regel("SDT", true, true, false, true), regel("SKO", false)});
        QCOMPARE(o.nav.VisSkjema("SDT:Id=1"), Resultat::Vist);
        // The count of vis lines before the refused calls; it must not grow.
        const int vistFoer = int(o.vindu.vist().size());
        // The shown SDT form was opened with the SDT rule, which includes Rediger.
        QVERIFY(o.tilgang.aktivTilgang().Rediger);

        QCOMPARE(o.nav.VisSkjema("SKO:Id=4"), Resultat::IngenTilgang);
        QCOMPARE(o.nav.VisSkjema("VKO"), Resultat::IngenTilgang); // the form's rule covers its list
        QCOMPARE(o.nav.VisSkjema("OTF"), Resultat::IngenTilgang);
        // Each refusal adds one message, so three refusals give three copies of the same text.
        QCOMPARE(o.meldinger.feil(), QStringList(3, "Ingen tilgang til denne enheten"));
        QVERIFY(!o.laget.contains("skjKontakt") && !o.laget.contains("skjKontaktVelger")
                && !o.laget.contains("skjTimeforing"));
        // A refused call shows nothing and creates nothing.
        QCOMPARE(o.vindu.vist().size(), vistFoer);
        QCOMPARE(navnPa(o.nav.aktivtSkjema()), QStringLiteral("skjDeltaker"));
        // The form still shown keeps its rights.
        QVERIFY(o.tilgang.aktivTilgang().Rediger);

        // Screens every user must reach are opened without the check.
        VisValg uten = VisValg::utenHistorikk();
        uten.SjekkTilgang = false;
        // OFS has no rule at all and still opens once the check is turned off.
        QCOMPARE(o.nav.VisSkjema("OFS", uten), Resultat::Vist);
    }

    void historikkOgBokmerkeTilTaptModulAvvises()
    {
        Oppsett o;
        QCOMPARE(o.nav.VisSkjema("SKO:Id=1"), Resultat::Vist);
        QCOMPARE(o.nav.VisSkjema("SDT:Id=2"), Resultat::Vist);
        // Two records gave two history entries.
        QCOMPARE(o.nav.historikk().siste(), 2);

        // Only the SDT rule is left; the SKO entry behind it in the history can no longer be
        // opened.
        o.tilgang = TilgangsRegler({regel("SDT", true)}, 3, 7);
        QCOMPARE(o.nav.HistorikkTilbake(), Resultat::IngenTilgang);
        // The refused step does not move the position.
        QCOMPARE(o.vistKode(), QStringLiteral("SDT:Id=2"));
        QCOMPARE(o.nav.HistorikkGaTil(1), Resultat::IngenTilgang);
        QCOMPARE(o.nav.ApneBokmerke("SKO:Id=1"), Resultat::IngenTilgang);
        // One message for each of the three refused ways.
        QCOMPARE(o.meldinger.feil().size(), 3);
        QCOMPARE(navnPa(o.nav.aktivtSkjema()), QStringLiteral("skjDeltaker"));

        // With the right back the step is taken and not recorded again.
        o.tilgang = TilgangsRegler(alleRegler(), 3, 7);
        QCOMPARE(o.nav.HistorikkTilbake(), Resultat::Vist);
        QCOMPARE(o.vistKode(), QStringLiteral("SKO:Id=1"));
        // Stepping back does not add an entry: siste stays 2.
        QCOMPARE(o.nav.historikk().siste(), 2);
        // At the first entry only forward is offered.
        QVERIFY(o.nav.kommandoer().frem && !o.nav.kommandoer().tilbake);
        QCOMPARE(o.nav.HistorikkFrem(), Resultat::Vist);
        QCOMPARE(o.vistKode(), QStringLiteral("SDT:Id=2"));
        // Going forward puts the recorded filter back on the form.
        QCOMPARE(o.skjerm("skjDeltaker")->filter.tekst(), QStringLiteral("Id=2"));
    }

    // A record is judged by its own department and owner with the rules of
    // the moment, whichever way it is opened: refused with nothing of it
    // shown, read-only, or editable. The list hands the row's owner, as the
    // contact list does; the history step and the bookmark were made while
    // every right was there.
    void posttilgangPaHverVei_data()
    {
        // Each case runs once for each of the four ways, giving 44 rows.
        QTest::addColumn<Vei>("vei");
        QTest::addColumn<QList<TTilgang>>("regler");
        QTest::addColumn<QString>("kode");
        QTest::addColumn<Utfall>("utfall");

        // All flags on for contacts; the cases below narrow it with omfang or pair it with a
        // view-only rule.
        const TTilgang kontaktAlt = regel("SKO", true, true, true, true);
        const TTilgang kontaktSe = regel("SKO", true);
        const TTilgang deltakerAlt = regel("SDT", true, true, true, true);
        struct Tilfelle
        {
            const char *navn;
            QList<TTilgang> regler;
            const char *kode;
            Utfall utfall;
        };
        const QList<Tilfelle> tilfeller {
            {"kontakt alle eiere", {kontaktAlt}, "SKO:Id=5", Utfall::Endre},
            {"kontakt bare se", {kontaktSe}, "SKO:Id=5", Utfall::Se},
            {"kontakt bare egne", {omfang(kontaktAlt, -1, -2)}, "SKO:Id=5", Utfall::Nekt},
            {"kontakt egen redigeres", {omfang(kontaktAlt, -1, -2), kontaktSe}, "SKO:Id=4", Utfall::Endre},
            {"kontakt andres ses", {omfang(kontaktAlt, -1, -2), kontaktSe}, "SKO:Id=5", Utfall::Se},
            {"kontakt eier nektet", {omfang(regel("SKO", false), -1, 9), kontaktAlt}, "SKO:Id=5", Utfall::Nekt},
            {"deltaker egen avdeling", {omfang(deltakerAlt, -2, -1)}, "SDT:Id=2", Utfall::Nekt},
            {"deltaker egne", {omfang(deltakerAlt, -1, -2)}, "SDT:Id=2", Utfall::Endre},
            {"deltaker avdeling se", {omfang(regel("SDT", true), 8, -1)}, "SDT:Id=2", Utfall::Se},
            {"deltaker beste avdeling", {omfang(regel("SDT", true), 8, -1), omfang(deltakerAlt, -2, -1)}, "SDT:Id=6",
             Utfall::Endre},
            {"deltaker ansvarlig nektet", {omfang(regel("SDT", false), -1, 9), deltakerAlt}, "SDT:Id=6", Utfall::Nekt},
        };
        // Ways are the outer loop, so rows read "liste, kontakt alle eiere" and so on.
        const QList<std::pair<Vei, const char *>> veier {
            {Vei::Liste, "liste"}, {Vei::Bokmerke, "bokmerke"}, {Vei::Historikk, "historikk"}, {Vei::Lenke, "lenke"}};
        for (const auto &[vei, veinavn] : veier) {
            for (const Tilfelle &t : tilfeller)
                QTest::addRow("%s, %s", veinavn, t.navn) << vei << t.regler << QString(t.kode) << t.utfall;
        }
    }

    void posttilgangPaHverVei()
    {
        QFETCH(Vei, vei);
        QFETCH(QList<TTilgang>, regler);
        QFETCH(QString, kode);
        QFETCH(Utfall, utfall);

        // medPoster must come before the rules are swapped, since the check reads o.tilgang when
        // called.
        Oppsett o;
        o.medPoster();
        // A rule for module "-1" with every flag lets the setup steps through whatever the case's
        // rules are.
        o.tilgang = TilgangsRegler({regel("-1", true, true, true, true)}, 3, 7);
        if (vei == Vei::Historikk)
            QCOMPARE(o.nav.VisSkjema(kode), Resultat::Vist);
        // OTF takes the form pane, so the record is not what is shown when the way is taken.
        QCOMPARE(o.nav.VisSkjema("OTF"), Resultat::Vist);
        const char *skjermnavn = kode.startsWith("SKO") ? "skjKontakt" : "skjDeltaker";
        // Cleared so a refused case can prove nothing reached the screen.
        if (FakeSkjerm *s = o.skjerm(skjermnavn))
            s->hendelser.clear();
        const qsizetype vistFoer = o.vindu.vist().size();

        // Rights withdrawn since the step was recorded count.
        o.tilgang = TilgangsRegler(regler, 3, 7);
        Resultat r = Resultat::Feil;
        switch (vei) {
        case Vei::Liste: {
            VisValg valg;
            // The list hands the row's owner: 9 for contact 5 and 7 for contact 4, matching
            // medPoster; -2 for every other case.
            valg.Eier = kode == "SKO:Id=5" ? 9 : kode == "SKO:Id=4" ? 7 : -2;
            r = o.nav.VisSkjema(kode, valg);
            break;
        }
        case Vei::Bokmerke:
            r = o.nav.ApneBokmerke(kode);
            break;
        case Vei::Historikk:
            r = o.nav.HistorikkTilbake();
            break;
        case Vei::Lenke: {
            VisValg valg;
            // A link opens with Retur set.
            valg.Retur = true;
            r = o.nav.VisSkjema(kode, valg);
            break;
        }
        }

        FakeSkjerm *s = o.skjerm(skjermnavn);
        if (utfall == Utfall::Nekt) {
            QCOMPARE(r, Resultat::IngenTilgang);
            // The record refusal has its own message, unlike the module refusal.
            QCOMPARE(o.meldinger.feil(), QStringList {"Du har ikke tilgang til denne posten."});
            QCOMPARE(o.vindu.vist().size(), vistFoer);
            QCOMPARE(navnPa(o.nav.aktivtSkjema()), QStringLiteral("skjTimeforing"));
            QVERIFY(!s || s->hendelser.isEmpty());
            // The history keeps the entry; opening it stays refused.
            if (vei == Vei::Historikk) {
                // The entry before the current one still holds the refused code.
                QCOMPARE(o.nav.historikk().rad(Navigasjonshistorikk::forrige(o.nav.historikk().pos())).Kode, kode);
                QCOMPARE(o.nav.HistorikkTilbake(), Resultat::IngenTilgang);
            }
            return;
        }
        QCOMPARE(r, Resultat::Vist);
        QVERIFY(s);
        QCOMPARE(navnPa(o.nav.aktivtSkjema()), QString::fromLatin1(skjermnavn));
        // The filter is the code without its prefix: "SKO:Id=5" gives "Id=5".
        QCOMPARE(s->filter.tekst(), kode.mid(4));
        // Editable only when the outcome is Endre; Se gives a locked form.
        QCOMPARE(s->skrivebeskyttelser.last(), utfall == Utfall::Endre);
        // The active rights follow the record's outcome, not just the module rule.
        QCOMPARE(o.tilgang.aktivTilgang().Rediger, utfall == Utfall::Endre);
        QVERIFY(o.meldinger.feil().isEmpty());
    }

    // "Id=0" (a new record) and forms without records of their own are
    // judged by the module rule as before; a list bringing along its form
    // does not bring back a record the user may no longer see.
    void postsjekkGjelderBarePoster()
    {
        Oppsett o;
        o.medPoster();
        // Contacts under a scoped rule; tasks may only be viewed.
        o.tilgang = TilgangsRegler({omfang(regel("SKO", true, true, false, true), -1, -2), regel("SOP", true)}, 3, 7);
        // Id=0 is shown, though the scoped rule alone would refuse contact 5.
        QCOMPARE(o.nav.VisSkjema("SKO:Id=0"), Resultat::Vist);
        QCOMPARE(o.nav.VisSkjema("SOP:Id=5"), Resultat::Vist);
        // SOP records are not in medPoster; the view-only module rule makes the form locked.
        QCOMPARE(o.skjerm("skjOppgave")->skrivebeskyttelser.last(), false);

        o.tilgang = TilgangsRegler({regel("-1", true, true, true, true)}, 3, 7);
        // With every right, contact 5 is shown, so the contact form now holds it.
        QCOMPARE(o.nav.VisSkjema("SKO:Id=5"), Resultat::Vist);
        QCOMPARE(o.nav.VisSkjema("OTF"), Resultat::Vist);
        // Under the scoped rule contact 5 is someone else's record.
        o.tilgang = TilgangsRegler({omfang(regel("SKO", true, true, false, true), -1, -2)}, 3, 7);
        QCOMPARE(o.nav.VisSkjema("VKO"), Resultat::Vist);
        // Showing the list did not bring the form along.
        QCOMPARE(navnPa(o.nav.aktivtSkjema()), QStringLiteral("skjTimeforing"));
        // Asking for the list's form now checks the record the form held, and refuses it.
        QCOMPARE(o.nav.VisTilhorendeSkjema(), Resultat::IngenTilgang);
        QCOMPARE(o.meldinger.feil(), QStringList {"Du har ikke tilgang til denne posten."});
    }

    // Rules read again: the form shown turns read-only, or is closed for
    // its module's list; a pending edit the user may no longer save is
    // thrown away, never saved; without the module the list goes as well.
    void tilgangLestPaNyttGjelderApneSkjermer()
    {
        Oppsett o;
        o.medPoster();
        FakeRedigering red;
        o.nav.settRedigeringsokt(&red);
        // Full contact rights, so contact 5 opens editable.
        o.tilgang = TilgangsRegler({regel("SKO", true, true, true, true)}, 3, 7);
        QCOMPARE(o.nav.VisSkjema("VKO"), Resultat::Vist);
        QCOMPARE(o.nav.VisSkjema("SKO:Id=5"), Resultat::Vist);
        FakeSkjerm *kontakt = o.skjerm("skjKontakt");
        QCOMPARE(kontakt->skrivebeskyttelser.last(), true);
        QVERIFY(o.tilgang.aktivTilgang().Rediger && o.tilgang.aktivTilgang().Slett);

        // A pending edit exists when the rules are read again.
        red.ventende = true;
        o.tilgang = TilgangsRegler({regel("SKO", true)}, 3, 7);
        // The form stays in front but locked, and the pending edit is discarded once, never saved.
        o.nav.OppdaterTilgang();
        QCOMPARE(o.nav.aktivtSkjema(), kontakt);
        QCOMPARE(kontakt->skrivebeskyttelser.last(), false);
        QVERIFY(!o.tilgang.aktivTilgang().Rediger && !o.tilgang.aktivTilgang().Slett);
        QCOMPARE(red.forkastinger, 1);
        QCOMPARE(red.lagringer, 0);

        // The right back, the form may be changed again.
        o.tilgang = TilgangsRegler({regel("SKO", true, true, true, true)}, 3, 7);
        // Reading the rules again unlocks the same form.
        o.nav.OppdaterTilgang();
        QCOMPARE(kontakt->skrivebeskyttelser.last(), true);
        QVERIFY(o.tilgang.aktivTilgang().Rediger);

        red.ventende = true;
        // The scoped rule refuses contact 5 outright, so the form is closed while the list stays.
        o.tilgang = TilgangsRegler({omfang(regel("SKO", true, true, false, true), -1, -2)}, 3, 7);
        o.nav.OppdaterTilgang();
        QVERIFY(!o.nav.aktivtSkjema());
        QVERIFY(o.vindu.logg.contains("lukk skjKontakt Skjema"));
        QCOMPARE(navnPa(o.nav.aktivVelger()), QStringLiteral("skjKontaktVelger"));
        QVERIFY(o.nav.velgerSynlig());
        // The second pending edit is discarded as well, and no error message is shown.
        QCOMPARE(red.forkastinger, 2);
        QCOMPARE(red.lagringer, 0);
        QVERIFY(o.meldinger.feil().isEmpty());

        // Contact 4 is the user's own and opens editable under the scoped rule.
        QCOMPARE(o.nav.VisSkjema("SKO:Id=4"), Resultat::Vist);
        QCOMPARE(kontakt->skrivebeskyttelser.last(), true);
        // Without any contact rule both panes close and the new and delete commands switch off.
        o.tilgang = TilgangsRegler({regel("SDT", true)}, 3, 7);
        o.nav.OppdaterTilgang();
        QVERIFY(!o.nav.aktivtSkjema());
        QVERIFY(!o.nav.aktivVelger());
        QVERIFY(!o.nav.velgerSynlig());
        QVERIFY(!o.nav.kommandoer().ny && !o.nav.kommandoer().slett);

        // A screen every user must reach stays.
        VisValg uten = VisValg::utenHistorikk();
        uten.SjekkTilgang = false;
        // OFS was shown without the check and survives OppdaterTilgang.
        QCOMPARE(o.nav.VisSkjema("OFS", uten), Resultat::Vist);
        o.nav.OppdaterTilgang();
        QCOMPARE(navnPa(o.nav.aktivtSkjema()), QStringLiteral("skjForside"));
    }

    void ugyldigeKoderAvvises_data()
    {
        QTest::addColumn<QString>("kode");
        QTest::addColumn<Resultat>("resultat");

        // Filters must be a known column equal to a plain number; quotes, extra words and
        // statements are rejected.
        QTest::newRow("or true") << "SDT:Id=1 OR 1=1" << Resultat::UgyldigKode;
        QTest::newRow("quoted value") << "SDT:Id='1'" << Resultat::UgyldigKode;
        QTest::newRow("statement in code") << "SDT;DELETE FROM d_Deltaker" << Resultat::UgyldigKode;
        QTest::newRow("column the screen does not filter on") << "SDT:Navn=5" << Resultat::UgyldigKode;
        // OTF reports no filter columns, so any filter is rejected.
        QTest::newRow("screen without filter") << "OTF:Id=5" << Resultat::UgyldigKode;
        QTest::newRow("bad report parameters") << "R001:PersonalId" << Resultat::UgyldigKode;
        QTest::newRow("empty") << "" << Resultat::UgyldigKode;
        QTest::newRow("not registered") << "SQQ:Id=1" << Resultat::UkjentKode;
        // Registered but with no creator in the factory.
        QTest::newRow("screen missing from the catalogue") << "SXX" << Resultat::IkkeTilgjengelig;
    }

    void ugyldigeKoderAvvises()
    {
        QFETCH(QString, kode);
        // Logging goes to a temporary folder; prog() is saved so the global settings can be
        // restored.
        QTemporaryDir mappe;
        const TProg lagret = prog();
        prog().Mappe = mappe.path() + QLatin1Char('/');
        // Log level 3 makes the rejection get written to the log file.
        prog().LoggNiva = 3;

        Oppsett o;
        // A valid record is shown first so the tests can check it is left untouched.
        QCOMPARE(o.nav.VisSkjema("SOP:Id=9"), Resultat::Vist);
        const int vistFoer = int(o.vindu.vist().size());
        QTEST(o.nav.VisSkjema(kode), "resultat");
        // Restored right after the call; only Mappe and LoggNiva were changed, so Loggfil below is
        // the same name.
        prog() = lagret;

        // Each rejection gives exactly one message.
        QCOMPARE(o.meldinger.feil().size(), 1);
        QCOMPARE(o.vindu.vist().size(), vistFoer);
        QCOMPARE(navnPa(o.nav.aktivtSkjema()), QStringLiteral("skjOppgave"));
        QCOMPARE(o.skjerm("skjOppgave")->filter.tekst(), QStringLiteral("Id=9"));
        // The form may exist for "SDT" codes, but never got a filter.
        if (FakeSkjerm *sdt = o.skjerm("skjDeltaker"))
            QVERIFY(sdt->filter.tom());
        QFile logg(mappe.filePath(prog().Loggfil));
        QVERIFY(logg.open(QIODevice::ReadOnly));
        // The rejection is logged with the "!FEIL! - " marker.
        QVERIFY(QString::fromUtf8(logg.readAll()).contains(QStringLiteral("!FEIL! - ")));
    }

    void ruter()
    {
        Oppsett o;
        // Showing a list makes the list pane visible.
        QCOMPARE(o.nav.VisSkjema("VDT"), Resultat::Vist);
        QVERIFY(o.nav.velgerSynlig());
        QCOMPARE(o.nav.VisSkjema("SDT:Id=1"), Resultat::Vist);
        QVERIFY(o.nav.velgerSynlig());
        // OTF hides the list pane.
        QCOMPARE(o.nav.VisSkjema("OTF"), Resultat::Vist);
        QVERIFY(!o.nav.velgerSynlig());
        QCOMPARE(o.nav.VisSkjema("VKO"), Resultat::Vist);
        // Each screen is placed once, the list pane is toggled before a vis, and each vis names
        // what its pane showed before.
        QCOMPARE(o.vindu.logg,
                 QStringList({"plasser skjDeltakerVelger Velger", "velger 1", "vis skjDeltakerVelger Velger -",
                              "plasser skjDeltaker Skjema", "vis skjDeltaker Skjema -",
                              "plasser skjTimeforing Skjema", "velger 0", "vis skjTimeforing Skjema skjDeltaker",
                              "plasser skjKontaktVelger Velger", "velger 1",
                              "vis skjKontaktVelger Velger skjDeltakerVelger"}));
        QCOMPARE(navnPa(o.nav.aktivVelger()), QStringLiteral("skjKontaktVelger"));
        QCOMPARE(o.nav.aktivVelgerPost()->Kode, QStringLiteral("VKO"));
        QCOMPARE(navnPa(o.nav.aktivtSkjema()), QStringLiteral("skjTimeforing"));
    }

    void velgerTarMedSittSkjema()
    {
        {
            // The form was never used: only the list opens.
            Oppsett o;
            // Showing a list does not create its form when the form was never used.
            QCOMPARE(o.nav.VisSkjema("VDT"), Resultat::Vist);
            QVERIFY(!o.laget.contains("skjDeltaker"));
            QVERIFY(!o.nav.aktivtSkjema());
        }
        {
            // The form was used and another is shown: it comes back with its record.
            Oppsett o;
            QCOMPARE(o.nav.VisSkjema("SDT:Id=4"), Resultat::Vist);
            QCOMPARE(o.nav.VisSkjema("OTF"), Resultat::Vist);
            // The list brings back its form with the record it last had, and the history position
            // moves to that record.
            QCOMPARE(o.nav.VisSkjema("VDT"), Resultat::Vist);
            QCOMPARE(navnPa(o.nav.aktivtSkjema()), QStringLiteral("skjDeltaker"));
            QCOMPARE(o.skjerm("skjDeltaker")->filter.tekst(), QStringLiteral("Id=4"));
            QCOMPARE(o.vistKode(), QStringLiteral("SDT:Id=4"));
            // The list pane was shown for the list and stays for its form.
            QVERIFY(o.nav.velgerSynlig());
        }
        {
            // The form is already shown: it is left alone.
            Oppsett o;
            QCOMPARE(o.nav.VisSkjema("SDT:Id=4"), Resultat::Vist);
            // Event count before the list is shown; it must not change.
            const int foer = int(o.skjerm("skjDeltaker")->hendelser.size());
            QCOMPARE(o.nav.VisSkjema("VDT"), Resultat::Vist);
            QCOMPARE(o.skjerm("skjDeltaker")->hendelser.size(), foer);
        }
    }

    void oppdateringOgSkrivebeskyttelse()
    {
        Oppsett o;
        VisValg valg;
        // Focus control and a page given as "control=page number".
        valg.FokusKontroll = "dtxtNavn";
        valg.Side = "pgFlipp=2";
        QCOMPARE(o.nav.VisSkjema("SDT:Id=1", valg), Resultat::Vist);
        FakeSkjerm *sdt = o.skjerm("skjDeltaker");
        // Order: filter, page, full refresh, then focus with all text selected.
        QCOMPARE(sdt->hendelser, QStringList({"filter Id=1", "side pgFlipp 2", "oppdater a+", "fokus dtxtNavn 1"}));
        // The SDT rule grants Rediger, so the form opens editable.
        QCOMPARE(sdt->skrivebeskyttelser, QList<bool>({true}));

        // No edit right: the refresh locks the form.
        QCOMPARE(o.nav.VisSkjema("SKO:Id=2"), Resultat::Vist);
        // The SKO rule lacks Rediger, so the contact form is locked.
        QCOMPARE(o.skjerm("skjKontakt")->skrivebeskyttelser, QList<bool>({false}));

        // Both panes are refreshed, each obeying the rights it was opened with.
        QCOMPARE(o.nav.VisSkjema("VKO"), Resultat::Vist);
        o.skjerm("skjKontakt")->hendelser.clear();
        o.skjerm("skjKontaktVelger")->hendelser.clear();
        // OppdaterData gives each shown pane a plain refresh.
        o.nav.OppdaterData();
        QCOMPARE(o.skjerm("skjKontakt")->hendelser, QStringList({"oppdater a"}));
        QCOMPARE(o.skjerm("skjKontaktVelger")->hendelser, QStringList({"oppdater a"}));
        // The refresh keeps the form locked, per the rights it was opened with.
        QCOMPARE(o.skjerm("skjKontakt")->skrivebeskyttelser.last(), false);

        // A hidden list is not refreshed.
        QCOMPARE(o.nav.VisSkjema("OTF"), Resultat::Vist);
        o.skjerm("skjKontaktVelger")->hendelser.clear();
        o.nav.OppdaterData();
        QVERIFY(o.skjerm("skjKontaktVelger")->hendelser.isEmpty());
    }

    void utvalgOgForhandsvalgPaVelger_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("velgerVerdi");
        QTest::addColumn<QStringList>("hendelser");

        // Side carries "UtvalgId=n" and VelgerVerdi carries "control=value"; selection comes
        // before the value and both before the refresh.
        QTest::newRow("selection and value") << "UtvalgId=9" << "cmbTiltak=12"
                                             << QStringList({"utvalg 9", "verdi cmbTiltak 12", "oppdater a+"});
        // An empty value is passed as 0.
        QTest::newRow("empty value is 0") << "" << "cmbTiltak=" << QStringList({"verdi cmbTiltak 0", "oppdater a+"});
        // Blanks around name and number are ignored.
        QTest::newRow("blanks around") << " UtvalgId = 3 " << "" << QStringList({"utvalg 3", "oppdater a+"});
        // A part that does not parse is skipped, but the refresh still runs.
        QTest::newRow("malformed number is skipped") << "UtvalgId=x" << "cmbTiltak=1x"
                                                     << QStringList({"oppdater a+"});
        // A name with a blank or a value with extra words is skipped.
        QTest::newRow("malformed name is skipped") << "pop i=2" << "cmbTiltak=1 OR 1=1"
                                                   << QStringList({"oppdater a+"});
    }

    void utvalgOgForhandsvalgPaVelger()
    {
        QFETCH(QString, side);
        QFETCH(QString, velgerVerdi);
        Oppsett o;
        VisValg valg;
        valg.Side = side;
        valg.VelgerVerdi = velgerVerdi;
        QCOMPARE(o.nav.VisSkjema("VDT", valg), Resultat::Vist);
        QTEST(o.skjerm("skjDeltakerVelger")->hendelser, "hendelser");
    }

    void historikkRegistrering()
    {
        Oppsett o;
        QCOMPARE(o.nav.VisSkjema("VDT"), Resultat::Vist);       // lists are never recorded
        QCOMPARE(o.nav.VisSkjema("SOP"), Resultat::Vist);       // a form without a record neither
        // Lists and forms without a record leave position 0.
        QCOMPARE(o.nav.historikk().pos(), 0);
        QCOMPARE(o.nav.VisSkjema("OTF"), Resultat::Vist);
        QCOMPARE(o.vistKode(), QStringLiteral("OTF"));
        // The row text falls back on the entry's Navn when the screen has no title.
        QCOMPARE(o.nav.historikk().rad(1).Tekst, QStringLiteral("Timeføring"));

        // This creates the form; title and focus set on it afterwards are read when the next
        // record is recorded.
        o.nav.VisSkjema("SDT:Id=1"); // creates the form
        o.skjerm("skjDeltaker")->tittel = "Per Hansen";
        o.skjerm("skjDeltaker")->fokus = "dtxtEtternavn";
        QCOMPARE(o.nav.VisSkjema("SDT:Id=2"), Resultat::Vist);
        const THistorikkRec &rad = o.nav.historikk().rad(o.nav.historikk().pos());
        QCOMPARE(rad.Kode, QStringLiteral("SDT:Id=2"));
        QCOMPARE(rad.Tekst, QStringLiteral("Per Hansen"));
        QCOMPARE(rad.Fokus, QStringLiteral("dtxtEtternavn"));
        // The icon is the entry's IkonNr.
        QCOMPARE(rad.Ikon, 5);
        QVERIFY(!rad.Retur);
        QCOMPARE(o.nav.VisSkjema("SDT:Id=2"), Resultat::Vist);
        // Showing the same code again adds no entry: OTF, SDT:Id=1 and SDT:Id=2 give 3.
        QCOMPARE(o.nav.historikk().siste(), 3);
        QCOMPARE(o.nav.VisSkjema("SKO:Id=5", VisValg::utenHistorikk()), Resultat::Vist);
        // utenHistorikk shows without recording.
        QCOMPARE(o.nav.historikk().siste(), 3);
        QVERIFY(o.nav.kommandoer().tilbake && !o.nav.kommandoer().frem);
    }

    void escapeGarTilbakeTilReturpunkt()
    {
        Oppsett o;
        // No history yet, so Escape changes nothing.
        QCOMPARE(o.nav.HistorikkRetur(), Resultat::IngenEndring); // at start
        o.nav.VisSkjema("SOP:Id=9");
        o.nav.VisSkjema("SDT:Id=1");
        // The jump marks SDT:Id=1 as a return point.
        o.nav.VisSkjema("SKO:Id=2", VisValg::hopp());
        o.nav.VisSkjema("SOP:Id=3");

        // From the task back to the contact that was reached by a jump, and
        // on to the participant the jump was made from.
        QCOMPARE(o.nav.HistorikkRetur(), Resultat::Vist);
        QCOMPARE(o.vistKode(), QStringLiteral("SKO:Id=2"));
        QCOMPARE(o.nav.HistorikkRetur(), Resultat::Vist);
        QCOMPARE(o.vistKode(), QStringLiteral("SDT:Id=1"));
        QCOMPARE(navnPa(o.nav.aktivtSkjema()), QStringLiteral("skjDeltaker"));
        // The task before it is no return point: nothing changes, and the
        // position stays on the screen shown.
        QCOMPARE(o.nav.HistorikkRetur(), Resultat::IngenEndring);
        QCOMPARE(o.vistKode(), QStringLiteral("SDT:Id=1"));
        QCOMPARE(navnPa(o.nav.aktivtSkjema()), QStringLiteral("skjDeltaker"));

        // Escape checks access too: without the participants module the way
        // back from a new task to the participant is refused and nothing moves.
        o.nav.VisSkjema("SOP:Id=4");
        // Only tasks remain, so the way back to the participant is refused.
        o.tilgang = TilgangsRegler({regel("SOP", true)}, 3, 7);
        QCOMPARE(o.nav.HistorikkRetur(), Resultat::IngenTilgang);
        QCOMPARE(o.vistKode(), QStringLiteral("SOP:Id=4"));
        QCOMPARE(navnPa(o.nav.aktivtSkjema()), QStringLiteral("skjOppgave"));
    }

    // Each jump to a related record marks the screen it was made from as a
    // return point, and Escape on the record reached goes back there. An
    // ordinary open gives Escape nothing to return to. A form that moved to
    // another record without a step of its own is returned to on that record.
    void escapeEtterHopp_data()
    {
        QTest::addColumn<QString>("fra");
        QTest::addColumn<QString>("til");
        QTest::addColumn<bool>("hopp");
        QTest::addColumn<int>("flyttetTil");
        QTest::addColumn<QString>("tilbakeTil");
        // Each row gives the screen jumped from, the one reached, whether it was a jump, a record
        // the first form moved to (0 for none), and where Escape should land (empty for nowhere).
        QTest::newRow("deltaker til kontakt") << "SDT:Id=1" << "SKO:Id=5" << true << 0 << "SDT:Id=1";
        QTest::newRow("kontakt til deltaker") << "SKO:Id=5" << "SDT:Id=1" << true << 0 << "SKO:Id=5";
        QTest::newRow("avtale til person") << "SAV:Id=3" << "SKO:Id=7" << true << 0 << "SAV:Id=3";
        QTest::newRow("gruppe til medlem") << "SKG:Id=2" << "SKO:Id=8" << true << 0 << "SKG:Id=2";
        QTest::newRow("kontakt til tilknyttet firma") << "SKO:Id=5" << "SKO:Id=9" << true << 0 << "SKO:Id=5";
        // The participant form moved to record 4 before the jump, so Escape lands on SDT:Id=4.
        QTest::newRow("deltaker flyttet, så hopp") << "SDT:Id=1" << "SKO:Id=5" << true << 4 << "SDT:Id=4";
        QTest::newRow("vanlig åpning") << "SDT:Id=1" << "SKO:Id=5" << false << 0 << "";
    }
    void escapeEtterHopp()
    {
        QFETCH(QString, fra);
        QFETCH(QString, til);
        QFETCH(bool, hopp);
        QFETCH(int, flyttetTil);
        QFETCH(QString, tilbakeTil);
        QList<TTilgang> regler = alleRegler();
        regler << regel("SAV", true) << regel("SKG", true);
        Oppsett o(regler);
        // An earlier ordinary entry, which must never count as a return point.
        QCOMPARE(o.nav.VisSkjema("SOP:Id=9"), Resultat::Vist);
        QCOMPARE(o.nav.VisSkjema(fra), Resultat::Vist);
        if (flyttetTil > 0)
            static_cast<FakeSkjerm *>(o.nav.aktivtSkjema())->filter = Postfilter(QStringLiteral("Id"), flyttetTil);
        QCOMPARE(o.nav.VisSkjema(til, hopp ? VisValg::hopp() : VisValg()), Resultat::Vist);
        QCOMPARE(o.vistKode(), til);
        // vis lines before Escape; a return must add at least one.
        const int vist = o.vindu.vist().size();

        if (tilbakeTil.isEmpty()) {
            QCOMPARE(o.nav.HistorikkRetur(), Resultat::IngenEndring);
            QCOMPARE(o.vistKode(), til);
            QCOMPARE(o.vindu.vist().size(), vist);
            return;
        }
        QCOMPARE(o.nav.HistorikkRetur(), Resultat::Vist);
        QCOMPARE(o.vistKode(), tilbakeTil);
        const auto *skjerm = static_cast<const FakeSkjerm *>(o.nav.aktivtSkjema());
        QCOMPARE(skjerm->filter.tekst(), tilbakeTil.mid(4));
        QVERIFY(o.vindu.vist().size() > vist);
        // The record reached stays ahead; the task before the jump is no
        // return point, so a second Escape stays.
        QVERIFY(o.nav.kommandoer().frem);
        QCOMPARE(o.nav.HistorikkRetur(), Resultat::IngenEndring);
        QCOMPARE(o.vistKode(), tilbakeTil);
    }

    void kommandoerFolgerSkjermOgRettigheter()
    {
        Oppsett o;
        // SDT:Id=1 under the SDT rule from alleRegler.
        QCOMPARE(o.nav.VisSkjema("SDT:Id=1"), Resultat::Vist);
        Kommandotilstand k = o.vindu.kommandoer;
        // The rule grants Ny and not Slett; the entry allows both.
        QVERIFY(k.ny && !k.slett);
        QCOMPARE(k.nyTekst, QStringLiteral("Ny ansatt"));
        QCOMPARE(k.slettTekst, QStringLiteral("Slett ansatt"));
        QVERIFY(k.video);
        QCOMPARE(k.videoTekst, QStringLiteral("Videohjelp for personale"));
        QVERIFY(!k.skrivUt && !k.tilbake && !k.frem);

        // Set before the next show, so the print command reflects it.
        o.skjerm("skjDeltaker")->skrivUt = true;
        QCOMPARE(o.nav.VisSkjema("SDT:Id=2"), Resultat::Vist);
        k = o.vindu.kommandoer;
        QVERIFY(k.skrivUt && k.tilbake);
        // The navigator's state and the one pushed to the window match.
        QCOMPARE(o.nav.kommandoer(), k);

        // The contact entry allows nothing.
        QCOMPARE(o.nav.VisSkjema("SKO:Id=2"), Resultat::Vist);
        k = o.vindu.kommandoer;
        QVERIFY(!k.ny && !k.slett && !k.video && !k.skrivUt);
    }

    void ventendeEndringLagresForstOgFeilStopperByttet()
    {
        Oppsett o;
        FakeRedigering red;
        o.nav.settRedigeringsokt(&red);
        o.nav.VisSkjema("SDT:Id=1");
        o.skjerm("skjDeltaker")->hendelser.clear();

        // A pending edit whose save will fail with this text.
        red.ventende = true;
        red.feil = "Verdien er for lang";
        // A failed save stops the switch: the edit stays pending and the contact form is never
        // created.
        QCOMPARE(o.nav.VisSkjema("SKO:Id=2"), Resultat::LagringFeilet);
        QVERIFY(red.ventende);
        QCOMPARE(navnPa(o.nav.aktivtSkjema()), QStringLiteral("skjDeltaker"));
        QVERIFY(!o.laget.contains("skjKontakt"));
        QCOMPARE(o.meldinger.feil().size(), 1);
        // The message includes the save error text.
        QVERIFY(o.meldinger.feil().first().contains("Verdien er for lang"));

        // Saved, the shown screens are refreshed, then the switch happens.
        red.feil.clear();
        QCOMPARE(o.nav.VisSkjema("SKO:Id=2"), Resultat::Vist);
        QVERIFY(!red.ventende);
        // lagringer reaches 2 over the two attempts.
        QCOMPARE(red.lagringer, 2);
        // After the save the shown form gets a plain refresh before the switch.
        QCOMPARE(o.skjerm("skjDeltaker")->hendelser, QStringList({"oppdater a"}));
    }

    void feilUnderVisningBeholderForrigeSkjerm()
    {
        Oppsett o;
        QCOMPARE(o.nav.VisSkjema("SDT:Id=1"), Resultat::Vist);
        QVERIFY(o.tilgang.aktivTilgang().Ny);

        // The creator fails.
        QCOMPARE(o.nav.VisSkjema("SBR:Id=1"), Resultat::Feil);
        QCOMPARE(o.meldinger.feil(), QStringList({"Det oppstod en feil ved visning av skjema."}));
        QCOMPARE(navnPa(o.nav.aktivtSkjema()), QStringLiteral("skjDeltaker"));
        QVERIFY(o.tilgang.aktivTilgang().Ny);

        // The screen fails in its refresh after it was put in front: the
        // previous one is shown again.
        QCOMPARE(o.nav.VisSkjema("SFE:Id=1"), Resultat::Vist);
        o.nav.VisSkjema("SDT:Id=1");
        o.skjerm("skjFeiler")->feilVedOppdatering = true;
        // Now the refresh throws after the form was put in front.
        QCOMPARE(o.nav.VisSkjema("SFE:Id=2"), Resultat::Feil);
        // The previous screen is shown again, with the failed one as the pane's previous.
        QCOMPARE(o.vindu.logg.last(), QStringLiteral("vis skjDeltaker Skjema skjFeiler"));
        QCOMPARE(navnPa(o.nav.aktivtSkjema()), QStringLiteral("skjDeltaker"));
        // The failed show leaves no history position on it.
        QCOMPARE(o.vistKode(), QStringLiteral("SDT:Id=1"));
        // The busy flag is cleared after the throw too.
        QVERIFY(!o.vindu.opptatt);
    }

    void rapportGarTilRapportvinduet()
    {
        Oppsett o;
        // A report goes to the window with its parameters as given, creates no screen and records
        // no history.
        QCOMPARE(o.nav.VisSkjema("R001:PersonalId=3,1=tabsPersonal"), Resultat::RapportApnet);
        QCOMPARE(o.vindu.logg.last(), QStringLiteral("rapport R001 PersonalId=3,1=tabsPersonal"));
        QVERIFY(o.laget.isEmpty());
        QCOMPARE(o.nav.historikk().pos(), 0);
    }

    // A report opens with the right of the report list ("VRA"), not a rule
    // of its own code.
    void rapportKreverRettenTilRapportlisten()
    {
        // The report's own rule allows it, but the list rule VRA forbids it.
        Oppsett o({regel("R001", true), regel("VRA", false)});
        QCOMPARE(o.nav.VisSkjema("R001"), Resultat::IngenTilgang);
        QCOMPARE(o.meldinger.feil(), QStringList{QStringLiteral("Ingen tilgang til denne enheten")});
        // Either nothing was logged or the last line is not a report.
        QVERIFY(o.vindu.logg.isEmpty() || !o.vindu.logg.last().startsWith(QStringLiteral("rapport")));
        // VRA alone is enough, with no rule for R001.
        Oppsett tillatt({regel("VRA", true)});
        QCOMPARE(tillatt.nav.VisSkjema("R001"), Resultat::RapportApnet);
    }

    void bokmerkeForAktivtSkjema()
    {
        Oppsett o;
        // No form shown, no bookmark.
        QVERIFY(!o.nav.bokmerkeForAktivtSkjema());
        o.nav.VisSkjema("SDT:Id=5");
        o.skjerm("skjDeltaker")->tittel = "Kari Nordmann";
        // The bookmark carries the code and the screen title.
        QCOMPARE(*o.nav.bokmerkeForAktivtSkjema(), (Bokmerke {0, "SDT:Id=5", "Kari Nordmann"}));
        o.nav.VisSkjema("OTF");
        // A form without a filter gives "OTF:" with its colon, and its text falls back on the
        // entry's Navn.
        QCOMPARE(*o.nav.bokmerkeForAktivtSkjema(), (Bokmerke {0, "OTF:", QString::fromUtf8("Timeføring")}));
        // Both forms open again as bookmarks.
        QCOMPARE(o.nav.ApneBokmerke("SDT:Id=5"), Resultat::Vist);
        QCOMPARE(o.nav.ApneBokmerke("OTF:"), Resultat::Vist);
    }

    void tilhorendeSkjermer()
    {
        Oppsett o;
        // Nothing is shown, so there is no list to bring.
        QCOMPARE(o.nav.VisTilhorendeVelger(), Resultat::IngenEndring);
        o.nav.VisSkjema("SDT:Id=1");
        // SDT's list is VDT.
        QCOMPARE(o.nav.VisTilhorendeVelger(), Resultat::Vist);
        QCOMPARE(o.nav.aktivVelgerPost()->Kode, QStringLiteral("VDT"));
        QCOMPARE(o.nav.VisTilhorendeOversikt(), Resultat::IngenEndring); // "ODT" is not registered
        o.nav.VisSkjema("SKO:Id=1");
        // With VDT as the active list, its form SDT is shown, though a contact was just shown.
        QCOMPARE(o.nav.VisTilhorendeSkjema(), Resultat::Vist);
        QCOMPARE(o.nav.aktivtSkjemaPost()->Kode, QStringLiteral("SDT"));

        // Toggles the list pane; showing the contact again and toggling brings back its own list.
        o.nav.VisSkjulVelger();
        QVERIFY(!o.nav.velgerSynlig());
        o.nav.VisSkjema("SKO:Id=1");
        o.nav.VisSkjulVelger();
        QVERIFY(o.nav.velgerSynlig());
        QCOMPARE(o.nav.aktivVelgerPost()->Kode, QStringLiteral("VKO"));
    }

    void opptattMarkeresOgFjernes()
    {
        Oppsett o;
        o.nav.VisSkjema("SDT:Id=1");
        o.nav.VisSkjema("OTF");
        // Reset so only this call's busy calls count.
        o.vindu.opptattKall = 0;
        o.nav.VisSkjema("VDT"); // brings along the form: one busy period
        // Showing the list and bringing its form back share one set and one clear.
        QCOMPARE(o.vindu.opptattKall, 2);
        QVERIFY(!o.vindu.opptatt);
    }
};

// Runs without a GUI application; the moc include is needed because the Q_OBJECT class is in this
// file.
QTEST_GUILESS_MAIN(TestSkjemanavigator)
#include "tst_skjemanavigator.moc"
