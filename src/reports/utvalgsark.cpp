/*
 * Holds the fixed table of report sheets and turns a sheet's choices into numbered report
 * parameters. alle builds the table once, and finn returns a pointer into it that stays valid for
 * the rest of the run. The page widget builds controls from each entry's list kind and flag bits.
 * SettUtvalg then writes a Valg into the parameters by sheet name, using idTekst, sqlDato and
 * small lambdas for parameter groups that several sheets share. The remaining helpers give the
 * default periods and the fixed item lists the page shows.
 */
#include "utvalgsark.h"

namespace Utvalgsark {

const QList<Ark> &alle()
{
    // A function-local static, built on the first call and shared afterwards. An entry with flags
    // 0 and Liste::Ingen builds an empty sheet with no "Intet utvalg" label.
    static const QList<Ark> ark = {
        {QStringLiteral("tabsTom"), Liste::Ingen, {}, IntetUtvalg},
        {QStringLiteral("tabsKontaktGruppe"), Liste::Grupper, QStringLiteral("Grupper"),
         SkjulPersonnr | SkjulUtvalg | SkjulProgram | Metode},
        {QStringLiteral("tabsPersonalListe"), Liste::Personal, QStringLiteral("Velg personal"),
         PersonTiltak | VisKunAktive | Metode | SkjulUtvalg | SkjulProgram},
        {QStringLiteral("tabsPersonalTiltak"), Liste::Ordninger, QStringLiteral("Velg tiltak"),
         Periode | SkjulUtvalg | SkjulProgram | Metode},
        {QStringLiteral("tabsPersonalPeriode"), Liste::Personal, QStringLiteral("Velg personal"), Periode | VisKunAktive},
        {QStringLiteral("tabsTiltakListe"), Liste::Ordninger, QStringLiteral("Velg tiltak"), 0},
        {QStringLiteral("tabsBistandListe"), Liste::Bedrifter, QStringLiteral("Velg ekstern bedrift"),
         Kontaktperson | SkjulUtvalg | SkjulProgram},
        {QStringLiteral("tabsPeriodeListe"), Liste::Ingen, {}, Periode | SkjulUtvalg | SkjulProgram | SkjulTopptekst},
        {QStringLiteral("tabsKontaktListe"), Liste::Ingen, {}, SkjulPersonnr | SkjulUtvalg | SkjulProgram | Metode},
        {QStringLiteral("tabsTiltakStatus"), Liste::Ordninger, QStringLiteral("Velg tiltak"),
         Periode | Status | Ansvarlig | SkjulPersonnr | VisArbeidsleder | VisVarighet | SkjulUtvalg | SkjulProgram | Metode},
        {QStringLiteral("tabsTiltakAvdeling"), Liste::Ingen, {}, OrdningOgAvdeling | ManedOgAr},
        {QStringLiteral("tabsPersonalArbAns"), Liste::ArbeidsAnsvar, QStringLiteral("Velg ansatt"),
         Type | Periode | SkjulPersonnr | VisKunAktive | SkjulUtvalg | SkjulProgram},
        {QStringLiteral("tabsRefusjonskrav"), Liste::NavKontor, QStringLiteral("Velg NAV-kontor"), Ordningstype | ManedOgAr},
        {QStringLiteral("tabsPersonalLogg"), Liste::Personal, QStringLiteral("Velg personal"),
         Periode | Loggtype | Metode | SkjulUtvalg | SkjulProgram},
        {QStringLiteral("tabsBrukerListe"), Liste::Brukere, QStringLiteral("Velg bruker"),
         VisAktiveMedOppgaver | Metode | SkjulUtvalg | SkjulProgram},
        {QStringLiteral("tabsAMBArsstatistikk"), Liste::Ingen, {}, 0},
        {QStringLiteral("tabsEksport"), Liste::Ingen, {}, 0},
        {QStringLiteral("tabsTidsforbruk"), Liste::Ingen, {}, 0},
        {QStringLiteral("tabsSqlEksport"), Liste::Ingen, {}, Periode},
    };
    return ark;
}

const Ark *finn(const QString &navn)
{
    // A linear search by exact name; the first match wins. The returned pointer refers into the
    // static list, so callers may keep it.
    for (const Ark &a : alle())
        if (a.navn == navn)
            return &a;
    return nullptr;
}

QList<int> valgteIder(const QList<int> &merket, int gjeldende)
{
    // With no selection the current id is used unless it is 0, which stands for no current row.
    // For example, 0 gives [] and 12 gives [12]. A selection is reversed: [5, 9, 2] gives [2, 9,
    // 5].
    if (merket.isEmpty())
        return gjeldende > 0 || gjeldende < 0 ? QList<int>{gjeldende} : QList<int>{};
    return QList<int>(merket.crbegin(), merket.crend());
}

QString idTekst(const QList<int> &ider)
{
    // For example, [2, 9, 5] gives "2, 9, 5"; an empty list gives an empty string.
    QStringList t;
    for (int id : ider)
        t.append(QString::number(id));
    return t.join(QStringLiteral(", "));
}

QString sqlDato(const QDate &d)
{
    // Day 5 of month 3 gives "3/5/" followed by the full year. An invalid or null date gives an
    // empty string, so an unset period writes empty text.
    return d.isValid() ? QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year()) : QString();
}

// QDate::addMonths clamps the day, so the 31st of March goes back to the last day of February.
Tidsrom standardPeriode(const QDate &idag) { return {idag.addMonths(-1), idag}; }

Tidsrom sisteKvartal(const QDateTime &naa)
{
    const QDate d = naa.date();
    // The quarter that holds today counts only once its last day has come
    // (30 June at noon gives April to June; 29 June the quarter before).
    int kvartal = (d.month() - 1) / 3;  // 0..3, the one now running
    // For month 5, kvartal is 1; the first of month 6, one month on, is the first of July, and
    // minus one day is 30 June.
    const QDate slutt = QDate(d.year(), kvartal * 3 + 3, 1).addMonths(1).addDays(-1);
    int ar = d.year();
    if (d < slutt) {
        --kvartal;
        // Stepping back from the first quarter wraps to the fourth quarter of the previous year.
        // For example, any day in February gives 1 October to 31 December of the year before.
        if (kvartal < 0) {
            kvartal = 3;
            --ar;
        }
    }
    const QDate fra(ar, kvartal * 3 + 1, 1);
    return {fra, fra.addMonths(3).addDays(-1)};
}

// The index is the status the report filters by. SettUtvalg writes it as parameter 14, and the
// page hides the period for indexes 2 and 5.
QStringList statuser()
{
    return {QStringLiteral("<Alle>"), QStringLiteral("<Aktive>"), QStringLiteral("Planlagt"), QStringLiteral("I gang"),
            QStringLiteral("Avsluttet"), QStringLiteral("På venteliste")};
}

// The first value of each pair is the number the report filters on. The numbers are not
// contiguous, so they cannot be taken from the index.
QList<QPair<int, QString>> loggtyper()
{
    return {{0, QStringLiteral("<Alle>")}, {1, QStringLiteral("E-post")}, {2, QStringLiteral("Faks")},
            {3, QStringLiteral("Brev")},   {4, QStringLiteral("Møte")},   {5, QStringLiteral("Telefon")},
            {6, QStringLiteral("Skjema")}, {10, QStringLiteral("Notat")}, {11, QStringLiteral("Samtale")},
            {12, QStringLiteral("Status")}, {13, QStringLiteral("SMS")}};
}

QStringList ordningstyper()
{
    return {QStringLiteral("Avklaring, ordinært (AVK)"), QStringLiteral("Avklaring, skjermet (AVKS)"),
            QStringLiteral("Arbeidspraksis, skjermet (APS)"), QStringLiteral("Varig tilrettelagt, ordinært (VTA)"),
            QStringLiteral("Varig tilrettelagt, skjermet (VTAS)"), QStringLiteral("Arbeid med bistand (AB)")};
}

// The order matches the type index the report receives as parameter 9 on "tabsPersonalArbAns".
QStringList arbeidsAnsvarTyper()
{
    return {QStringLiteral("Per ansatt"), QStringLiteral("Per arbeidsleder"), QStringLiteral("Per ansvarlig")};
}

// Sheets with no branch here write nothing: tabsTom, tabsAMBArsstatistikk, tabsEksport,
// tabsTidsforbruk, tabsSqlEksport and any unknown name.
void SettUtvalg(const QString &ark, const Valg &v, Rapportparametre &p)
{
    const QString ider = idTekst(v.valgte);
    const auto skjul89 = [&] {
        p.settVerdi(8, v.skjulProgram);
        p.settVerdi(9, v.skjulUtvalg);
    };
    // Parameters 5 and 6 take the period as month/day/year text, while 21 and 22 take the QDate
    // values themselves.
    const auto periode56 = [&] {
        p.settVerdi(5, sqlDato(v.fra));
        p.settVerdi(6, sqlDato(v.til));
    };
    const auto periode2122 = [&] {
        p.settVerdi(21, v.fra);
        p.settVerdi(22, v.til);
    };
    if (ark == QLatin1String("tabsKontaktGruppe")) {
        p.settVerdi(3, ider);
        skjul89();
        p.settVerdi(10, v.skjulPersonnr);
        p.settVerdi(11, v.metode);
    } else if (ark == QLatin1String("tabsPersonalListe")) {
        p.settVerdi(2, ider);
        // The chosen scheme is passed only when exactly one person is chosen; otherwise parameter
        // 4 gets 0.
        p.settVerdi(4, v.valgte.size() == 1 ? v.personTiltak : 0);
        skjul89();
        p.settVerdi(11, v.metode);
    } else if (ark == QLatin1String("tabsPersonalTiltak")) {
        p.settVerdi(4, ider);
        // The chosen names in parentheses, for example "(A, B)". With none chosen this gives "()".
        p.settVerdi(24, QStringLiteral("(") + v.valgteNavn.join(QStringLiteral(", ")) + QStringLiteral(")"));
        periode56();
        periode2122();
        skjul89();
        p.settVerdi(11, v.metode);
    } else if (ark == QLatin1String("tabsPersonalPeriode")) {
        p.settVerdi(2, ider);
        periode56();
        // The calendar year and ISO week number of each end. The year comes from the date itself,
        // not the ISO week-year.
        p.settVerdi(13, v.fra.year());
        p.settVerdi(16, v.til.year());
        p.settVerdi(17, v.fra.weekNumber());
        p.settVerdi(18, v.til.weekNumber());
        periode2122();
    } else if (ark == QLatin1String("tabsTiltakListe")) {
        p.settVerdi(4, ider);
    } else if (ark == QLatin1String("tabsBistandListe")) {
        p.settVerdi(7, ider);
        p.settVerdi(14, v.kontaktperson);
        skjul89();
    } else if (ark == QLatin1String("tabsPeriodeListe")) {
        skjul89();
        p.settVerdi(12, v.skjulTopptekst);
        periode56();
        periode2122();
    } else if (ark == QLatin1String("tabsKontaktListe")) {
        skjul89();
        p.settVerdi(10, v.skjulPersonnr);
        p.settVerdi(11, v.metode);
    } else if (ark == QLatin1String("tabsTiltakStatus")) {
        p.settVerdi(4, ider);
        skjul89();
        p.settVerdi(10, v.skjulPersonnr);
        p.settVerdi(24, v.visArbeidsleder);
        p.settVerdi(26, v.visVarighet);
        p.settVerdi(11, v.metode);
        p.settVerdi(14, v.status);
        periode56();
        // This sheet writes only the end date as parameter 21, with no start date in 22.
        p.settVerdi(21, v.til);
        p.settVerdi(25, v.ansvarlig);
    } else if (ark == QLatin1String("tabsTiltakAvdeling")) {
        p.settVerdi(20, v.maned);
        p.settVerdi(13, v.ar);
        // The scheme and department are the ids stored as item data in the lookup boxes.
        p.settVerdi(4, v.ordning);
        p.settVerdi(19, v.avdeling);
    } else if (ark == QLatin1String("tabsPersonalArbAns")) {
        p.settVerdi(2, ider);
        p.settVerdi(8, v.skjulProgram);
        p.settVerdi(10, v.skjulPersonnr);
        periode56();
        // Parameter 9 first takes the hide box and then the type choice,
        // so the report receives the type.
        p.settVerdi(9, v.skjulUtvalg);
        p.settVerdi(9, v.type);
    } else if (ark == QLatin1String("tabsRefusjonskrav")) {
        p.settVerdi(2, ider);
        // The year goes in as text here, while "tabsTiltakAvdeling" writes it as an integer.
        p.settVerdi(13, QString::number(v.ar));
        p.settVerdi(20, v.maned);
        p.settVerdi(4, v.ordningstype);
    } else if (ark == QLatin1String("tabsPersonalLogg")) {
        p.settVerdi(2, ider);
        // The same as periode56, written out in full.
        p.settVerdi(5, sqlDato(v.fra));
        p.settVerdi(6, sqlDato(v.til));
        // The log type number goes in as text; 0 means all types.
        p.settVerdi(24, QString::number(v.loggtype));
        skjul89();
        p.settVerdi(11, v.metode);
    } else if (ark == QLatin1String("tabsBrukerListe")) {
        p.settVerdi(2, ider);
        skjul89();
        p.settVerdi(11, v.metode);
    }
}

}
