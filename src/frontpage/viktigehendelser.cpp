/*
 * Builds the front page's list of the coming week's events for the participants the user may see.
 * One UNION query returns birth dates, agreement starts and agreement ends, each tagged with a
 * kind number in its first column, and parametre() binds its months and date ranges from idag.
 * oppdater() drops rows of participants outside the access set and turns each birth date into the
 * birthday in the week. It then writes one text per kind, sorts by date, kind and text, and hands
 * the rows and their participant ids to settRader. When the access set or the query cannot be
 * read, the panel is emptied with tom().
 */
#include "viktigehendelser.h"

#include "bursdag.h"

#include "access/tilgangdeltakere.h"
#include "foundation/sqlvalue.h"

#include <QSet>

#include <algorithm>

namespace {

// These numbers equal the constant first column of each SELECT in sql(). The sort uses them too,
// so on one date birthdays come before starts, and starts before ends.
enum Slag { Fodselsdag = 1, Starter = 2, Slutter = 3 };

// One event before sorting; the participant id travels with it so the row id still matches its row
// after the sort.
struct Linje
{
    QDate dato;
    int slag = 0;
    QString tekst;
    int deltakerId = 0;
};

// Each part is trimmed and then joined with a space; the outer trim removes that space when one
// part is empty, e.g. "" and "Hansen" gives "Hansen".
QString navn(const QVariant &fornavn, const QVariant &etternavn)
{
    return (SqlValue::toText(fornavn).trimmed() + QLatin1Char(' ') + SqlValue::toText(etternavn).trimmed()).trimmed();
}

}

ViktigeHendelser::ViktigeHendelser(const QString &forbindelse, QObject *parent)
    : Panelmodell(forbindelse, {QStringLiteral("Dato"), QStringLiteral("Hendelse")}, parent)
{
}

QString ViktigeHendelser::sql()
{
    // Birth dates come whole for the months the week touches: the birthday
    // itself follows the age rule in C++ (29 February, New Year), which no
    // portable SQL date arithmetic matches. The agreements' deleted test is
    // written with COALESCE so the planner takes the date index, not the
    // deleted flag's, for the week's few rows.
    return QStringLiteral(
        "SELECT 1 AS Slag, d.Id, k.Fornavn, k.Etternavn, k.Fodselsdato AS Dato, NULL AS Kode "
        "FROM d_Deltaker d JOIN d_Kontakt k ON k.Id = d.KontaktId "
        "WHERE (d.Deleted IS NULL OR d.Deleted = FALSE) AND (d.Aktiv IS NULL OR d.Aktiv = TRUE) "
        "AND k.Fodselsdato IS NOT NULL AND vt_maned(k.Fodselsdato) IN (:mnd1, :mnd2, :mnd3) "
        "UNION ALL "
        "SELECT 2, d.Id, k.Fornavn, k.Etternavn, a.DatoFra, o.Kode "
        "FROM d_Avtale a JOIN d_Ordning o ON o.Id = a.OrdningId "
        "JOIN d_Deltaker d ON d.Id = a.DeltakerId LEFT JOIN d_Kontakt k ON k.Id = d.KontaktId "
        "WHERE COALESCE(a.Deleted, FALSE) = FALSE AND COALESCE(d.Deleted, FALSE) = FALSE "
        "AND a.DatoFra >= :startFra AND a.DatoFra <= :startTil "
        "UNION ALL "
        "SELECT 3, d.Id, k.Fornavn, k.Etternavn, a.DatoTil, o.Kode "
        "FROM d_Avtale a LEFT JOIN d_Ordning o ON o.Id = a.OrdningId "
        "JOIN d_Deltaker d ON d.Id = a.DeltakerId LEFT JOIN d_Kontakt k ON k.Id = d.KontaktId "
        "WHERE COALESCE(a.Deleted, FALSE) = FALSE AND COALESCE(d.Deleted, FALSE) = FALSE "
        "AND a.DatoTil >= :sluttFra AND a.DatoTil <= :sluttTil");
}

QVariantMap ViktigeHendelser::parametre(const QDate &idag)
{
    // A birthday in the week falls in the month of one of its days, or is
    // 1 March for someone born on 29 February.
    QList<int> maneder;
    // The loop runs d = 0 through Dager, seven days in all. Example: idag 28 January covers 28
    // January to 3 February, giving months 1 and 2.
    for (int d = 0; d <= Dager; ++d) {
        const QDate dag = idag.addDays(d);
        if (!maneder.contains(dag.month()))
            maneder.append(dag.month());
        // Example: idag 1 March yields month 3 from the day itself and then adds 2, so February
        // birth dates are read.
        if (dag.month() == 3 && dag.day() == 1 && !maneder.contains(2))
            maneder.append(2);
    }
    // Seven days touch at most two months, so the list holds one or two entries; it is padded with
    // the first month so the three placeholders are always bound, e.g. [6] becomes [6, 6, 6].
    while (maneder.size() < 3)
        maneder.append(maneder.first());
    // Example: idag 10 June binds starts from 10 to 16 June and ends from 11 to 16 June.
    return {{QStringLiteral(":mnd1"), maneder.at(0)},
            {QStringLiteral(":mnd2"), maneder.at(1)},
            {QStringLiteral(":mnd3"), maneder.at(2)},
            {QStringLiteral(":startFra"), SqlValue::date(idag)},
            {QStringLiteral(":startTil"), SqlValue::date(idag.addDays(Dager))},
            {QStringLiteral(":sluttFra"), SqlValue::date(idag.addDays(1))},
            {QStringLiteral(":sluttTil"), SqlValue::date(idag.addDays(Dager))}};
}

void ViktigeHendelser::oppdater(const TilgangsRegler &regler, const QDate &idag)
{
    // The query is only run when the visible set could be read; either failure leaves rader empty
    // and the panel is cleared.
    const auto synlige = TilgangDeltakere::finn(db(), regler);
    const auto rader = synlige ? les(sql(), SqlParametre(parametre(idag))) : std::nullopt;
    if (!rader) {
        tom();
        return;
    }
    // The set gives a quick membership test for each row below.
    const QSet<int> kanSe(synlige->cbegin(), synlige->cend());
    QList<Linje> hendelser;
    // Column positions follow the SELECT list: 0 kind, 1 participant id, 2 first name, 3 last
    // name, 4 date, 5 scheme code.
    for (const QVariantList &r : *rader) {
        const int deltaker = r.at(1).toInt();
        if (!kanSe.contains(deltaker))
            continue;
        const int slag = r.at(0).toInt();
        const QDate dato = SqlValue::toDate(r.at(4));
        const QString hvem = navn(r.at(2), r.at(3));
        const QString kode = SqlValue::toText(r.at(5)).trimmed();
        if (slag == Fodselsdag) {
            // Birth dates in the queried months whose birthday falls outside the week get no value
            // here and are skipped.
            if (const auto bursdag = Bursdag::neste(dato, idag, Dager))
                hendelser.append({bursdag->dato, slag,
                                  hvem + QStringLiteral(" fyller ") + QString::number(bursdag->alder) + QStringLiteral(" år"),
                                  deltaker});
        } else if (slag == Starter) {
            // Start rows join the scheme with an inner join, so each has a scheme row; its code is
            // trimmed above.
            hendelser.append({dato, slag, hvem + QStringLiteral(" starter på ") + kode, deltaker});
        } else {
            // The possessive is formed by appending "s" to the name. The end query joins the
            // scheme loosely, so the code may be empty.
            hendelser.append({dato, slag, hvem + QStringLiteral("s ") + kode + QStringLiteral("-avtale går ut"), deltaker});
        }
    }
    // Ties on date, kind and text keep the query's order because the sort is stable.
    std::stable_sort(hendelser.begin(), hendelser.end(), [](const Linje &a, const Linje &b) {
        return std::tie(a.dato, a.slag, a.tekst) < std::tie(b.dato, b.slag, b.tekst);
    });
    // The two lists run in parallel, one display row (Dato, Hendelse) and one participant id per
    // index, as settRader takes them.
    QList<QVariantList> vist;
    QList<int> ider;
    for (const Linje &h : std::as_const(hendelser)) {
        vist.append({h.dato, h.tekst});
        ider.append(h.deltakerId);
    }
    settRader(vist, ider);
}
