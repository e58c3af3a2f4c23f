/*
 * Builds one Registerbeskrivelse for each register on the setup screens, and kommunetekster for
 * the municipality column of plasser. Each description gives the table, the edited columns with
 * their titles, formats and fixed choices, the query condition and order, the list texts, the
 * values for a new row and optional callbacks. The sjekk callbacks vet a typed value before it is
 * stored: nullopt accepts it, and a present message refuses it. The feltEndret callbacks run on
 * the edited row (a Datasett) and may write derived fields. The slettes callbacks run for a row
 * being deleted, and most shift-plan and holiday callbacks mark dependent data stale through
 * merkForeldet, counted from today.
 */
#include "registre.h"

#include "bedriftsturnus.h"
#include "fellesfridager.h"
#include "registerbruk.h"
#include "registermodell.h"

#include "participants/fraverregler.h"

#include "foundation/datasett.h"
#include "foundation/knappesett.h"
#include "foundation/meldingstjeneste.h"
#include "foundation/postverdi.h"
#include "foundation/sqlvalue.h"

namespace {

// Passed as the third argument of the question that sjekk in turnuser shows before the weeks of a
// plan with days change.
constexpr int JaNei = 4;

// A column is limited to its choices exactly when some are given. For example, Stillingstype with
// three entries gets bareValg true, while Stillingsnavn with none stays free text.
RedigerbarKolonne kolonne(const QString &felt, const QString &tittel, bool redigerbar = true,
                          const QList<Kolonnevalg> &valg = {})
{
    RedigerbarKolonne k(felt, tittel, redigerbar, valg);
    k.bareValg = !valg.isEmpty();
    return k;
}

// A column without choices whose values are shown through a format such as "00.00" or "hh:mm".
RedigerbarKolonne formatert(const QString &felt, const QString &tittel, const QString &format, bool redigerbar = true)
{
    RedigerbarKolonne k(felt, tittel, redigerbar);
    k.format = format;
    return k;
}

// Today's date, used for new rows' default dates and passed to merkForeldet and byttUker.
QDate idag()
{
    return QDate::currentDate();
}

// A period typed in two date columns: the end may not come before the start.
std::optional<QString> sjekkPeriode(const Registermodell &m, int rad, const QString &felt, const QVariant &verdi,
                                    const QString &fraFelt, const QString &tilFelt, const QString &fraNavn,
                                    const QString &tilNavn)
{
    // Field names match without regard to case, and any field other than the two ends is accepted
    // untouched.
    const bool erFra = felt.compare(fraFelt, Qt::CaseInsensitive) == 0;
    const bool erTil = felt.compare(tilFelt, Qt::CaseInsensitive) == 0;
    if (!erFra && !erTil)
        return std::nullopt;
    // The typed value takes the place of the end being edited, and the other end comes from the
    // row, so the pair is checked as it would be after the edit. Typing a Til date before the
    // stored Fra date is therefore caught on the Til cell.
    const QDate fra = erFra ? SqlValue::toDate(verdi) : SqlValue::toDate(m.verdi(rad, fraFelt));
    const QDate til = erTil ? SqlValue::toDate(verdi) : SqlValue::toDate(m.verdi(rad, tilFelt));
    const QString melding = Fraverregler::sjekkPeriode(fra, til, fraNavn, tilNavn);
    // Fraverregler::sjekkPeriode signals an acceptable period with an empty message.
    return melding.isEmpty() ? std::nullopt : std::optional<QString>(melding);
}

}

namespace Registre {

Registerbeskrivelse stillinger()
{
    Registerbeskrivelse b;
    b.tabell = QStringLiteral("d_Stilling");
    b.kolonner = {kolonne(QStringLiteral("Navn"), QStringLiteral("Stillingsnavn")),
                  kolonne(QStringLiteral("Type"), QStringLiteral("Stillingstype"), true,
                          {{1, QStringLiteral("Arbeidstaker")},
                           {2, QStringLiteral("Funksj./Arbeidsleder")},
                           {3, QStringLiteral("Øvrige ansatte")}}),
                  kolonne(QStringLiteral("Beskrivelse"), QStringLiteral("Stillingsbeskrivelse")),
                  kolonne(QStringLiteral("Aktiv"), QStringLiteral("Aktiv"))};
    b.tomTekst = QStringLiteral("ingen stillinger funnet");
    b.nyTekst = QStringLiteral("Ny stilling");
    b.slettTekst = QStringLiteral("Slett stilling");
    // A new position starts active, with Type 3, the last of the column's three choices.
    b.nyeVerdier = [](const Registermodell &) {
        return QVariantMap {{QStringLiteral("Navn"), QStringLiteral("<ny>")},
                            {QStringLiteral("Type"), 3},
                            {QStringLiteral("Aktiv"), true}};
    };
    b.iBruk = &Registerbruk::stilling;
    b.oppslag = {QStringLiteral("sqlLkStilling"), QStringLiteral("sqlLkUpStilling")};
    return b;
}

Registerbeskrivelse timegrupper()
{
    Registerbeskrivelse b;
    b.tabell = QStringLiteral("d_OppsettTimer");
    b.kolonner = {kolonne(QStringLiteral("Navn"), QStringLiteral("Gruppenavn")),
                  formatert(QStringLiteral("TPU"), QStringLiteral("Timer per uke"), QStringLiteral("00.00"))};
    b.tomTekst = QStringLiteral("ingen TPU-grupper funnet");
    b.nyTekst = QStringLiteral("Ny timegruppe");
    b.slettTekst = QStringLiteral("Slett timegruppe");
    b.nyeVerdier = [](const Registermodell &) { return QVariantMap {{QStringLiteral("Navn"), QStringLiteral("< ny >")}}; };
    b.iBruk = &Registerbruk::timegruppe;
    b.oppslag = {QStringLiteral("sqlLkTimer"), QStringLiteral("sqlLkTPUType")};
    return b;
}

Registerbeskrivelse lonnstrinn()
{
    Registerbeskrivelse b;
    b.tabell = QStringLiteral("d_Lonnstrinn");
    b.kolonner = {kolonne(QStringLiteral("Navn"), QStringLiteral("Lønnstrinn")),
                  kolonne(QStringLiteral("Lonn"), QStringLiteral("Timelønn"))};
    b.tomTekst = QStringLiteral("ingen lønnstrinn funnet");
    b.nyTekst = QStringLiteral("Ny lønnsgruppe");
    b.slettTekst = QStringLiteral("Slett lønnsgruppe");
    b.nyeVerdier = [](const Registermodell &) { return QVariantMap {{QStringLiteral("Navn"), QStringLiteral("< ny >")}}; };
    b.iBruk = &Registerbruk::lonnstrinn;
    b.oppslag = {QStringLiteral("sqlLkLonn")};
    return b;
}

// Lists only plans whose BedriftTurnus is true. BedriftTurnus is read as a field but not shown as
// a column.
Registerbeskrivelse turnuser()
{
    Registerbeskrivelse b;
    b.tabell = QStringLiteral("d_Turnus");
    b.felter = {{QStringLiteral("BedriftTurnus")}};
    b.kolonner = {kolonne(QStringLiteral("Navn"), QStringLiteral("Navn")),
                  kolonne(QStringLiteral("AntUker"), QStringLiteral("Antall uker")),
                  formatert(QStringLiteral("TimPrUke"), QStringLiteral("Timer per uke"), QStringLiteral("0.00"))};
    b.betingelse = QStringLiteral("BedriftTurnus = TRUE");
    b.rekkefolge = QStringLiteral("Navn, Id");
    b.tomTekst = QStringLiteral("ingen turnuser funnet");
    b.nyTekst = QStringLiteral("Ny turnus");
    b.slettTekst = QStringLiteral("Slett turnus");
    // BedriftTurnus is set on a new plan so that it meets the register's condition and is listed
    // again when the register is reread.
    b.nyeVerdier = [](const Registermodell &) {
        return QVariantMap {{QStringLiteral("Navn"), QStringLiteral("< ny >")}, {QStringLiteral("BedriftTurnus"), true}};
    };
    b.sletting = Registerbeskrivelse::Sletting::TilSoppel;
    b.slettTittel = QStringLiteral("Slette Turnus");
    // Names the plan and adds a second line when participants are assigned: with 1 it reads
    // "tildelt 1 deltaker.", with 3 it reads "tildelt 3 deltakere.", and with 0 the line is left
    // out.
    b.slettSporsmal = [](const QSqlDatabase &db, const Registermodell &m, int rad) {
        QString tekst = QStringLiteral("Vil du slette turnusen ")
            + PostVerdi::tekst(m.verdi(rad, QStringLiteral("Navn"))).trimmed() + QStringLiteral("?");
        const int deltakere = Registerbruk::turnusDeltakere(db, m.id(rad));
        if (deltakere > 0)
            tekst += QStringLiteral("\nTurnusen er tildelt ") + QString::number(deltakere)
                + (deltakere == 1 ? QStringLiteral(" deltaker.") : QStringLiteral(" deltakere."));
        return tekst;
    };
    b.soppelNavnefelt = QStringLiteral("Navn");
    b.soppelSted = QStringLiteral("Turnus fra bedriftsoppsett");
    // Without its plan an assignment covers no day: its hours are computed again.
    b.slettes = [](const QSqlDatabase &db, const Registermodell &m, int rad, QString *feil) {
        return Bedriftsturnus::merkForeldet(db, m.id(rad), idag(), feil);
    };
    b.sjekk = [](const Registermodell &m, int rad, const QString &felt, const QVariant &verdi) -> std::optional<QString> {
        // Only the number of weeks is checked; every other field passes.
        if (felt.compare(QStringLiteral("AntUker"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        bool ok = false;
        const int uker = verdi.toInt(&ok);
        // A value that is not an integer, or lies outside 1 through Bedriftsturnus::MaksUker, is
        // refused with the fixed text.
        if (!ok || uker < 1 || uker > Bedriftsturnus::MaksUker)
            return Bedriftsturnus::UkerUtenforTekst;
        // Typing the stored count again is accepted without a question.
        if (uker == PostVerdi::heltall(m.verdi(rad, felt)))
            return std::nullopt;
        // The question is asked only when the plan already has days. Any answer other than SvarJa
        // refuses the value with an empty message, because the question was already shown.
        if (Bedriftsturnus::antallDager(m.db(), m.id(rad)) > 0
            && meldingstjeneste().visMelding({Bedriftsturnus::EndreUkerSporsmal, QStringLiteral("Endre turnus"), JaNei,
                                              QStringLiteral("IDNo")})
                != SvarJa)
            return QString();
        return std::nullopt;
    };
    b.feltEndret = [](const QSqlDatabase &db, Datasett &rad, const QString &felt, QString *feil) {
        const QString uker = QStringLiteral("AntUker");
        // Acts only when AntUker really changed. Going from 2 to 3 weeks calls byttUker with 3,
        // while typing 2 over 2 returns true without touching the days.
        if (felt.compare(uker, Qt::CaseInsensitive) != 0
            || PostVerdi::heltall(rad.verdi(uker)) == PostVerdi::heltall(rad.gammelVerdi(uker)))
            return true;
        return Bedriftsturnus::byttUker(db, rad.nokkel().toInt(), PostVerdi::heltall(rad.verdi(uker)), idag(), feil);
    };
    return b;
}

// The day rows of one plan. The day name and the hours are read-only, and the hours are derived
// from the start and end times.
Registerbeskrivelse turnusdager()
{
    Registerbeskrivelse b;
    b.tabell = QStringLiteral("d_TurnusRad");
    b.forelderfelt = QStringLiteral("TurnusId");
    b.felter = {{QStringLiteral("DagNr")}, {QStringLiteral("Timer")}};
    b.kolonner = {kolonne(QStringLiteral("DagNavn"), QStringLiteral("Turnusdag"), false),
                  formatert(QStringLiteral("StartTid"), QStringLiteral("Klokkeslett, start"), QStringLiteral("hh:mm")),
                  formatert(QStringLiteral("SluttTid"), QStringLiteral("Klokkeslett, slutt"), QStringLiteral("hh:mm")),
                  formatert(QStringLiteral("Timer"), QStringLiteral("Timer"), QStringLiteral("0.00"), false),
                  kolonne(QStringLiteral("AvdelingId"), QStringLiteral("Avdeling"))};
    b.rekkefolge = QStringLiteral("DagNr, Id");
    b.tomTekst = QStringLiteral("ingen turnusdager funnet");
    b.feltEndret = [](const QSqlDatabase &db, Datasett &rad, const QString &felt, QString *feil) {
        // A change to either time recomputes Timer from both times, and the result goes through
        // SqlValue::money. When either time is missing or invalid, Timer becomes null.
        if (felt.compare(QStringLiteral("StartTid"), Qt::CaseInsensitive) == 0
            || felt.compare(QStringLiteral("SluttTid"), Qt::CaseInsensitive) == 0) {
            const QTime start = SqlValue::toTime(rad.verdi(QStringLiteral("StartTid")));
            const QTime slutt = SqlValue::toTime(rad.verdi(QStringLiteral("SluttTid")));
            const QVariant timer = start.isValid() && slutt.isValid()
                ? SqlValue::money(Bedriftsturnus::dagtimer(start, slutt))
                : QVariant();
            // A refused write of Timer stops the callback and passes the row's message on through
            // feil.
            if (!rad.settVerdi(QStringLiteral("Timer"), timer)) {
                *feil = rad.feilmelding();
                return false;
            }
        }
        // Every edited field, including the department, marks the parent plan stale from today.
        return Bedriftsturnus::merkForeldet(db, PostVerdi::heltall(rad.verdi(QStringLiteral("TurnusId"))), idag(), feil);
    };
    return b;
}

Registerbeskrivelse fridager()
{
    Registerbeskrivelse b;
    b.tabell = QStringLiteral("d_FraverOffFridager");
    b.kolonner = {kolonne(QStringLiteral("DatoFra"), QStringLiteral("Fra dato")),
                  kolonne(QStringLiteral("DatoTil"), QStringLiteral("Til dato")),
                  kolonne(QStringLiteral("TypeID"), QStringLiteral("Type"), true,
                          {{1, QStringLiteral("Fellesferie")},
                           {2, QStringLiteral("Offentlig helligdag")},
                           {3, QStringLiteral("Bedriftens fridager")}}),
                  kolonne(QStringLiteral("Beskrivelse"), QStringLiteral("Beskrivelse"))};
    // The condition holds one year at a time.
    b.betingelse = Fellesfridager::arsbetingelse();
    b.rekkefolge = QStringLiteral("DatoFra, Id");
    b.tomTekst = QStringLiteral("ingen fri- eller helligdager funnet");
    b.nyTekst = QStringLiteral("Ny fri-/helligdag");
    b.slettTekst = QStringLiteral("Slett fri-/helligdag");
    // A new entry spans 1 January of the year in the condition's values. When arFra gives 0 or
    // less, the current year is used instead.
    b.nyeVerdier = [](const Registermodell &m) {
        const int ar = Fellesfridager::arFra(m.betingelsesverdier());
        const QDate dag(ar > 0 ? ar : idag().year(), 1, 1);
        return QVariantMap {{QStringLiteral("DatoFra"), dag}, {QStringLiteral("DatoTil"), dag}};
    };
    b.sletting = Registerbeskrivelse::Sletting::HeltEtterSporsmal;
    b.slettSporsmal = [](const QSqlDatabase &, const Registermodell &, int) {
        return QStringLiteral("Er du sikker på at du ønsker slette denne føringen?");
    };
    b.slettTittel = QStringLiteral("Slette føring");
    // The span of the deleted row is marked stale.
    b.slettes = [](const QSqlDatabase &db, const Registermodell &m, int rad, QString *feil) {
        return Fellesfridager::merkForeldet(db, SqlValue::toDate(m.verdi(rad, QStringLiteral("DatoFra"))),
                                            SqlValue::toDate(m.verdi(rad, QStringLiteral("DatoTil"))), feil);
    };
    b.sjekk = [](const Registermodell &m, int rad, const QString &felt, const QVariant &verdi) {
        return sjekkPeriode(m, rad, felt, verdi, QStringLiteral("DatoFra"), QStringLiteral("DatoTil"),
                            QStringLiteral("Fra dato"), QStringLiteral("Til dato"));
    };
    // The days the row covered and those it covers now.
    b.feltEndret = [](const QSqlDatabase &db, Datasett &rad, const QString &, QString *feil) {
        const QString fra = QStringLiteral("DatoFra");
        const QString til = QStringLiteral("DatoTil");
        // The old span is marked first and the new span second. Because of &&, a failure on the
        // old span skips the new one and leaves its reason in feil. Any field edit triggers both
        // calls, even an edit of Type or Beskrivelse.
        return Fellesfridager::merkForeldet(db, SqlValue::toDate(rad.gammelVerdi(fra)), SqlValue::toDate(rad.gammelVerdi(til)), feil)
            && Fellesfridager::merkForeldet(db, SqlValue::toDate(rad.verdi(fra)), SqlValue::toDate(rad.verdi(til)), feil);
    };
    return b;
}

Registerbeskrivelse satser()
{
    Registerbeskrivelse b;
    b.tabell = QStringLiteral("d_OrdningSats");
    b.forelderfelt = QStringLiteral("OrdningId");
    // A computed column with no database field behind it.
    RedigerbarKolonne sum(QString(), QStringLiteral("Sum støtte"));
    sum.beregnet = [](const RedigerbarModell &m, int rad) -> QVariant {
        const QVariant stat = m.verdi(rad, QStringLiteral("StatBelop"));
        const QVariant komm = m.verdi(rad, QStringLiteral("KommBelop"));
        // The sum is blank only when both amounts are null. Otherwise it adds their
        // PostVerdi::heltall values, so 100 and 50 give 150.
        if (stat.isNull() && komm.isNull())
            return {};
        return PostVerdi::heltall(stat) + PostVerdi::heltall(komm);
    };
    b.kolonner = {kolonne(QStringLiteral("FraDato"), QStringLiteral("Fra dato")),
                  kolonne(QStringLiteral("TilDato"), QStringLiteral("Til dato")),
                  kolonne(QStringLiteral("Enhet"), QStringLiteral("Enhet"), true,
                          {{2, QStringLiteral("Mnd")}, {3, QStringLiteral("År")}}),
                  kolonne(QStringLiteral("StatBelop"), QStringLiteral("Støtte fra staten")),
                  kolonne(QStringLiteral("KommBelop"), QStringLiteral("Støtte fra kommune")),
                  sum};
    b.rekkefolge = QStringLiteral("FraDato, Id");
    b.tomTekst = QStringLiteral("ingen satser funnet");
    b.nyTekst = QStringLiteral("Ny sats");
    b.slettTekst = QStringLiteral("Slett sats");
    b.nyeVerdier = [](const Registermodell &) { return QVariantMap {{QStringLiteral("FraDato"), idag()}}; };
    b.sjekk = [](const Registermodell &m, int rad, const QString &felt, const QVariant &verdi) {
        return sjekkPeriode(m, rad, felt, verdi, QStringLiteral("FraDato"), QStringLiteral("TilDato"),
                            QStringLiteral("Fra dato"), QStringLiteral("Til dato"));
    };
    return b;
}

// Municipality, start date and a signed change in places, ordered by date. No check or callback is
// set.
Registerbeskrivelse plasser()
{
    Registerbeskrivelse b;
    b.tabell = QStringLiteral("d_OrdningPlass");
    b.forelderfelt = QStringLiteral("OrdningId");
    b.kolonner = {kolonne(QStringLiteral("KommuneNr"), QStringLiteral("Kommune")),
                  kolonne(QStringLiteral("FraDato"), QStringLiteral("Fra dato")),
                  formatert(QStringLiteral("Endring"), QStringLiteral("Endring (+/-)"), QStringLiteral("0"))};
    b.rekkefolge = QStringLiteral("FraDato, Id");
    b.tomTekst = QStringLiteral("ingen tildelte plasser funnet");
    b.nyTekst = QStringLiteral("Ny plass");
    b.slettTekst = QStringLiteral("Slett plass");
    b.nyeVerdier = [](const Registermodell &) { return QVariantMap {{QStringLiteral("FraDato"), idag()}}; };
    return b;
}

QList<Kolonnevalg> kommunetekster(const QList<Kommune> &kommuner)
{
    QList<Kolonnevalg> tekster;
    for (const Kommune &k : kommuner) {
        // Municipalities with a blank name are left out. Number and name are trimmed before use.
        if (!k.KommuneNavn.trimmed().isEmpty())
            tekster.append({k.KommuneNr.trimmed(), k.KommuneNavn.trimmed()});
    }
    return tekster;
}

}
