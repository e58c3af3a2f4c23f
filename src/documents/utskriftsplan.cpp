#include "utskriftsplan.h"

#include "dokumentformat.h"
#include "flettegrunnlag.h"
#include "flettekjoring.h"
#include "flettesql.h"
#include "forhandsvisningsfletting.h"

#include "foundation/sqlfeil.h"
#include "foundation/sqlvalue.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The data source whose fields a header template is filled from.
constexpr int JournalDatakilde = 5;
// The log type whose header a text template is printed in.
constexpr int SkjemaLoggType = 6;

Melding melding(const QString &tekst, const QString &tittel = QStringLiteral("Skriv ut"))
{
    Melding m;
    m.tekst = tekst;
    m.tittel = tittel;
    m.knapper = 0;  // OK
    return m;
}

Utskriftsplan stopp(const Melding &m)
{
    Utskriftsplan plan;
    plan.stopp = m;
    return plan;
}

bool skriverLoggforing(const QString &skjema)
{
    return skjema == QLatin1String("skjDeltaker") || skjema == QLatin1String("skjEditor")
        || skjema == QLatin1String("skjOppgave");
}

// One row of `sql` with the Id bound; nothing when there is none. A failing
// statement is logged and told in `feil`.
std::optional<QSqlRecord> lesRad(const QSqlDatabase &db, const QString &sql, const QVariant &id, QString *feil)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql) || (q.addBindValue(id), !q.exec())) {
        loggSqlFeil(sql, q.lastError());
        *feil = q.lastError().text();
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return q.record();
}

Melding lesefeil(const QString &feil)
{
    return melding(QStringLiteral("Utskriften kunne ikke leses fra databasen: %1").arg(feil),
                   QStringLiteral("Feil ved utskrift"));
}

// The header template of a log type; nothing when the type names none (or a
// template since deleted), and the page without header is used instead.
std::optional<QByteArray> topptekstmal(const QSqlDatabase &db, const QVariant &typeId, QString *feil)
{
    const auto rad = lesRad(db,
                            QStringLiteral("SELECT d_MalDokument.Innhold FROM d_MalDokument "
                                           "INNER JOIN s_LoggType ON s_LoggType.DokumentMalId = d_MalDokument.Id "
                                           "WHERE s_LoggType.Id = ? "
                                           "AND (d_MalDokument.Deleted IS NULL OR d_MalDokument.Deleted = FALSE)"),
                            typeId, feil);
    if (!rad || rad->value(0).isNull())
        return std::nullopt;
    return rad->value(0).toByteArray();
}

// Merges `innhold` into the header `mal` (or the plain page) with the merge
// statement's row of data source 5 for `noekkel`.
Utskriftsplan flett(const QSqlDatabase &db, const Utskriftsforesporsel &f, const std::optional<QByteArray> &mal,
                    const Dokument &innhold, qint64 noekkel, bool medData)
{
    if (!innhold.kanSkrivesUt())
        return stopp(melding(QStringLiteral("Dokumentet er lagret i et format programmet ikke kan lese, og kan ikke "
                                            "skrives ut. Det er tatt vare på uendret."),
                             QStringLiteral("Feil ved utskrift")));
    Utskriftsplan plan;
    plan.side = mal ? Dokumentformat::last(*mal) : Dokument::sideUtenTopptekst();
    if (!plan.side.kanSkrivesUt())
        return stopp(melding(QStringLiteral("Topptekstmalen er lagret i et format programmet ikke kan lese, og "
                                            "utskriften kan ikke lages. Malen er tatt vare på uendret."),
                             QStringLiteral("Feil ved utskrift")));
    Flettegrunnlag grunnlag;
    grunnlag.brukerNavn = f.brukerNavn;
    grunnlag.idag = f.idag;
    grunnlag.innhold = &innhold;
    if (medData) {
        // A failing merge statement is logged where it runs; the fields
        // then stay empty and the content is still printed.
        const Flettekjoring::Resultat data = Flettekjoring::kjor(db, FletteSql(db, JournalDatakilde, noekkel));
        if (data.ok)
            grunnlag.rad = data.rad;
    }
    Forhandsvisningsfletting::flett(plan.side, grunnlag);
    return plan;
}

Utskriftsplan loggforing(const QSqlDatabase &db, const Utskriftsforesporsel &f)
{
    QString feil;
    std::optional<QSqlRecord> rad;
    if (f.radId > 0) {
        rad = lesRad(db,
                     QStringLiteral("SELECT Id, TypeId, Privat, BrukerId, Tittel, Notat FROM d_Logg "
                                    "WHERE Id = ? AND (Deleted IS NULL OR Deleted = FALSE)"),
                     f.radId, &feil);
        if (!feil.isEmpty())
            return stopp(lesefeil(feil));
    }
    if (rad && SqlValue::toLogical(rad->value(QStringLiteral("Privat")))
        && rad->value(QStringLiteral("BrukerId")).toInt() != f.brukerId)
        return stopp(melding(QStringLiteral("Du har ikke tilgang til å skrive ut sperrede loggføringer!"),
                             QStringLiteral("Sperret loggføring")));
    if (!rad)
        return stopp(melding(QStringLiteral("Ingen aktive loggføringer for utskrift!")));

    const Dokument innhold = Dokumentformat::last(rad->value(QStringLiteral("Notat")).toByteArray());
    std::optional<QByteArray> mal;
    if (f.medTopptekst) {
        mal = topptekstmal(db, rad->value(QStringLiteral("TypeId")), &feil);
        if (!feil.isEmpty())
            return stopp(lesefeil(feil));
    }
    Utskriftsplan plan = flett(db, f, mal, innhold, f.radId, f.medTopptekst);
    plan.tittel = rad->value(QStringLiteral("Tittel")).toString().trimmed();
    return plan;
}

Utskriftsplan mal(const QSqlDatabase &db, const Utskriftsforesporsel &f)
{
    const bool tekstmal = f.skjemaNavn == QLatin1String("skjTekstmal");
    QString feil;
    std::optional<QSqlRecord> rad;
    if (f.radId > 0) {
        rad = lesRad(db,
                     QStringLiteral("SELECT Navn, Innhold FROM %1 WHERE Id = ?")
                         .arg(tekstmal ? QStringLiteral("d_MalInnhold") : QStringLiteral("d_MalDokument")),
                     f.radId, &feil);
        if (!feil.isEmpty())
            return stopp(lesefeil(feil));
    }
    if (!rad)
        return stopp(melding(QStringLiteral("Finner ikke igjen mal! Ta kontakt med VEKRA."),
                             QStringLiteral("Feil ved utskrift av mal")));
    const Dokument innhold = Dokumentformat::last(rad->value(QStringLiteral("Innhold")).toByteArray());
    // A text template with header goes into the letterhead of log type 6;
    // no journal entry stands behind it, so the header's data fields stay
    // empty (key 0 finds no row).
    const bool iTopptekst = tekstmal && f.medTopptekst;
    std::optional<QByteArray> topptekst;
    if (iTopptekst) {
        topptekst = topptekstmal(db, SkjemaLoggType, &feil);
        if (!feil.isEmpty())
            return stopp(lesefeil(feil));
    }
    Utskriftsplan plan = flett(db, f, topptekst, innhold, 0, iTopptekst);
    plan.tittel = rad->value(QStringLiteral("Navn")).toString().trimmed();
    return plan;
}

} // namespace

Utskriftsplan Utskriftsplan::lag(const QSqlDatabase &db, const Utskriftsforesporsel &foresporsel)
{
    if (skriverLoggforing(foresporsel.skjemaNavn))
        return loggforing(db, foresporsel);
    if (foresporsel.skjemaNavn == QLatin1String("skjDokumentmal")
        || foresporsel.skjemaNavn == QLatin1String("skjTekstmal"))
        return mal(db, foresporsel);
    return ::stopp(melding(QStringLiteral("Ingen aktive utskriftsmuligheter tilgjengelig")));
}
