/*
 * Reads the staff overview of the participant screen in one SQL statement and formats two of its
 * values for display. les runs sql() with parametre() and copies the single result row into the
 * struct field by field, leaving the struct empty when the participant has no row. aktivtTiltak
 * and stillingsprosent only format fields that les has filled. The statement starts from the
 * participant and joins the active agreement and shift plan through subqueries, so a participant
 * with neither still yields one row with its counts.
 */
#include "personaloversikt.h"

#include "contacts/kontaktnavn.h"

#include "foundation/logfile.h"
#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QString ikkeSlettet(const QString &alias)
{
    // Deleted may be NULL or FALSE for a live row; both count as not deleted.
    return QStringLiteral("(%1.Deleted IS NULL OR %1.Deleted = FALSE)").arg(alias);
}

// The same test written so that no index on Deleted is chosen: on tables
// without an index on the participant, a plain scan is cheaper than one
// through the Deleted index.
QString ikkeSlettetUtenIndeks(const QString &alias)
{
    return QStringLiteral("COALESCE(%1.Deleted, FALSE) = FALSE").arg(alias);
}

}

QString Personaloversikt::aktivtTiltak() const
{
    if (ordningKode.isEmpty() && ordningNavn.isEmpty())
        return {};
    // If only one part is empty, the separator is still added: code "A1" with no name gives "A1 -
    // ".
    return ordningKode.trimmed() + QStringLiteral(" - ") + ordningNavn.trimmed();
}

QString Personaloversikt::stillingsprosent() const
{
    // With no shift plan, or a zero or negative value on either side, the percentage stays empty
    // rather than dividing by zero.
    if (!harTurnus || turnusTimerPrUke.raw() <= 0 || timegruppeTpu.raw() <= 0)
        return {};
    // Both values are read through raw(); 30 shift hours against a 37.5 hour group gives 80.
    const double prosent = double(turnusTimerPrUke.raw()) / double(timegruppeTpu.raw()) * 100.0;
    // "##.##": at most two decimals, no trailing zeros, decimal comma.
    QString t = QString::number(prosent, 'f', 2);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t + QStringLiteral(" %");
}

// %1 keeps deleted agreements out of the agreement subquery. %2 and %8 do the same for shift plan
// rows and journal entries without steering the index choice. %3 to %7 are the full names of the
// two staff members' contacts and of the three contacts. :idag bounds both the agreement and the
// shift plan periods, with an open end date counting as still running; :arsiden limits the absence
// count to the last 365 days.
QString Personaloversikt::sql()
{
    // The participant row carries the counts, so they show also without an
    // agreement; the active agreement is picked in the join. The unary plus
    // keeps SQLite on the participant index of the absence notices rather
    // than the far less selective index on the notice type.
    return QStringLiteral(
               "SELECT a.Id AS AvtaleId, o.Kode AS OrdningKode, o.Navn AS OrdningNavn, a.DatoFra, a.DatoTil, "
               "TRIM(av.Navn) AS Avdeling, st.Navn AS Stilling, l.Navn AS Lonnstrinn, "
               "a.Kontakt1Id, s1.KontaktId AS Ansvarlig1Person, %3 AS Ansvarlig1, "
               "a.Kontakt2Id, s2.KontaktId AS Ansvarlig2Person, %4 AS Ansvarlig2, "
               "a.NAVId, %5 AS NavNavn, a.SaksbehandlerAetatId, %6 AS SaksbehandlerNavn, "
               "a.FastlegeID, %7 AS FastlegeNavn, ot.TPU AS TPU, "
               "(SELECT COUNT(*) FROM d_Logg g WHERE g.DeltakerId = d.Id AND g.TypeId = 11 AND %8) AS Samtaler, "
               "(SELECT COUNT(*) FROM d_Logg g WHERE g.DeltakerId = d.Id AND g.ErSkjema = TRUE AND %8) AS Skjema, "
               "(SELECT COUNT(*) FROM d_FraverMelding f WHERE f.DeltakerId = d.Id AND +f.MeldingTypeId = 1 "
               "AND f.MeldingDatoFra >= :arsiden) AS Egenmeldinger, "
               "t.Navn AS TurnusNavn, t.TimPrUke AS TurnusTimer, tu.Id AS TurnusRad "
               "FROM d_Deltaker d "
               "LEFT JOIN d_Avtale a ON a.Id = (SELECT MAX(x.Id) FROM d_Avtale x WHERE x.DeltakerId = d.Id AND %1 "
               "AND x.DatoFra <= :idag AND (x.DatoTil IS NULL OR x.DatoTil >= :idag)) "
               "LEFT JOIN d_Ordning o ON o.Id = a.OrdningId "
               "LEFT JOIN d_Avdeling av ON av.Id = a.AvdelingId "
               "LEFT JOIN d_Stilling st ON st.Id = a.StillingId "
               "LEFT JOIN d_Lonnstrinn l ON l.Id = a.Lonn "
               "LEFT JOIN d_OppsettTimer ot ON ot.Id = a.TimerPrUke "
               "LEFT JOIN d_Deltaker s1 ON s1.Id = a.Kontakt1Id LEFT JOIN d_Kontakt k1 ON k1.Id = s1.KontaktId "
               "LEFT JOIN d_Deltaker s2 ON s2.Id = a.Kontakt2Id LEFT JOIN d_Kontakt k2 ON k2.Id = s2.KontaktId "
               "LEFT JOIN d_Kontakt kn ON kn.Id = a.NAVId "
               "LEFT JOIN d_Kontakt ks ON ks.Id = a.SaksbehandlerAetatId "
               "LEFT JOIN d_Kontakt kf ON kf.Id = a.FastlegeID "
               "LEFT JOIN d_AvtaleTurnus tu ON tu.Id = (SELECT MIN(y.Id) FROM d_AvtaleTurnus y WHERE y.DeltakerId = d.Id "
               "AND %2 AND y.StartDato <= :idag AND (y.SluttDato IS NULL OR y.SluttDato >= :idag)) "
               "LEFT JOIN d_Turnus t ON t.Id = tu.TurnusId "
               "WHERE d.Id = :deltaker")
        .arg(ikkeSlettet(QStringLiteral("x")), ikkeSlettetUtenIndeks(QStringLiteral("y")), KontaktFulltNavnSql(QStringLiteral("k1")),
             KontaktFulltNavnSql(QStringLiteral("k2")), KontaktFulltNavnSql(QStringLiteral("kn")), KontaktFulltNavnSql(QStringLiteral("ks")),
             KontaktFulltNavnSql(QStringLiteral("kf")), ikkeSlettetUtenIndeks(QStringLiteral("g")));
}

SqlParametre Personaloversikt::parametre(int deltakerId, const QDate &idag)
{
    // Values are bound by name, so :idag can appear several times in the statement with one
    // binding; :arsiden is 365 days before today.
    return SqlParametre(QVariantMap {{QStringLiteral(":deltaker"), deltakerId},
                                     {QStringLiteral(":idag"), SqlValue::date(idag)},
                                     {QStringLiteral(":arsiden"), SqlValue::date(idag.addDays(-365))}});
}

bool Personaloversikt::les(const QSqlDatabase &db, int deltakerId, const QDate &idag, Personaloversikt *oversikt,
                           QString *feil)
{
    *oversikt = {};
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString setning = sql();
    // On failure, the full statement and the error go to the log, and the overview stays as reset
    // above.
    if (!parametre(deltakerId, idag).kjor(q, setning)) {
        const QString melding = q.lastError().text().trimmed();
        SkrivLogg(QStringLiteral("*** Feil ved kjøring av sql: ") + setning + QStringLiteral(" (") + melding + QLatin1Char(')'), 0);
        if (feil)
            *feil = melding;
        return false;
    }
    // No row means no such participant, which counts as success with an empty overview.
    if (!q.next())
        return true;
    const auto tekst = [&q](const char *k) { return SqlValue::toText(q.value(QLatin1String(k))).trimmed(); };
    const auto heltall = [&q](const char *k) { return q.value(QLatin1String(k)).toInt(); };
    Personaloversikt &o = *oversikt;
    // A NULL AvtaleId means the agreement join found no agreement active today.
    o.harAvtale = !q.value(QStringLiteral("AvtaleId")).isNull();
    o.ordningKode = tekst("OrdningKode");
    o.ordningNavn = tekst("OrdningNavn");
    o.datoFra = SqlValue::toDate(q.value(QStringLiteral("DatoFra")));
    o.datoTil = SqlValue::toDate(q.value(QStringLiteral("DatoTil")));
    o.avdeling = tekst("Avdeling");
    o.stilling = tekst("Stilling");
    o.lonnstrinn = tekst("Lonnstrinn");
    o.ansvarligId = heltall("Kontakt1Id");
    o.ansvarligPersonId = heltall("Ansvarlig1Person");
    // A name is taken only when its matching Id is positive, so a zero reference shows no name.
    o.ansvarlig = o.ansvarligId > 0 ? tekst("Ansvarlig1") : QString();
    o.arbeidslederId = heltall("Kontakt2Id");
    o.arbeidslederPersonId = heltall("Ansvarlig2Person");
    o.arbeidsleder = o.arbeidslederId > 0 ? tekst("Ansvarlig2") : QString();
    o.navId = heltall("NAVId");
    o.nav = o.navId > 0 ? tekst("NavNavn") : QString();
    o.saksbehandlerId = heltall("SaksbehandlerAetatId");
    o.saksbehandler = o.saksbehandlerId > 0 ? tekst("SaksbehandlerNavn") : QString();
    o.fastlegeId = heltall("FastlegeID");
    o.fastlege = o.fastlegeId > 0 ? tekst("FastlegeNavn") : QString();
    o.timegruppeTpu = SqlValue::toMoney(q.value(QStringLiteral("TPU")));
    o.antallSamtaler = heltall("Samtaler");
    o.antallSkjema = heltall("Skjema");
    o.egenmeldinger = heltall("Egenmeldinger");
    // The shift plan counts as present when its join row exists, even if the plan has no name or
    // hours.
    o.harTurnus = !q.value(QStringLiteral("TurnusRad")).isNull();
    o.turnus = tekst("TurnusNavn");
    o.turnusTimerPrUke = SqlValue::toMoney(q.value(QStringLiteral("TurnusTimer")));
    return true;
}
