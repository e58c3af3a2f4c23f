/*
 * Reads the report list and one report's info. liste and enRad run the prepared statements; if one
 * fails, they log it and give nullopt. fraSystemrad and egenRapport map a row's columns onto
 * TRapportInfo. A built-in report is known by its code in s_Rapport.Navn. registerposisjon turns
 * that code into a 1-based position in the form registry, and registerkode turns the position back
 * into the code.
 */
#include "rapportliste.h"

#include "shell/skjemaregister.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Rapportliste {

namespace {

const QString SystemSql = QStringLiteral(
    "SELECT Id, Kode, Tittel FROM s_Rapport WHERE Synlig = TRUE OR Synlig IS NULL ORDER BY Kode, Id");
// Visning 2 rows are limited to their owner through the bound user id; rows with other Visning
// values are not listed.
const QString EgneSql = QStringLiteral(
    "SELECT Id, Nr, Navn FROM d_Rapport WHERE (Visning = 3) OR (Visning = 2 AND EierId = ?) ORDER BY Nr, Navn, Id");
// Left open after WHERE, so the lookups by id and by code each append their own condition.
const QString SystemradSql = QStringLiteral("SELECT * FROM s_Rapport WHERE ");
const QString EgenradSql = QStringLiteral("SELECT * FROM d_Rapport WHERE Id = ?");

std::optional<QList<Rad>> liste(const QSqlDatabase &db, const QString &sql, const QVariantList &verdier)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    // Values are bound by position, in the order of the ? marks.
    for (int i = 0; i < verdier.size(); ++i)
        q.bindValue(i, verdier.at(i));
    if (!q.exec()) {
        loggSqlFeil(sql, q.lastError());
        return std::nullopt;
    }
    QList<Rad> rader;
    while (q.next())
        rader.append({PostVerdi::heltall(q.value(0)), PostVerdi::tekst(q.value(1)).trimmed(),
                      PostVerdi::tekst(q.value(2)).trimmed()});
    return rader;
}

std::optional<QSqlRecord> enRad(const QSqlDatabase &db, const QString &sql, const QVariant &verdi)
{
    QSqlQuery q(db);
    q.prepare(sql);
    q.addBindValue(verdi);
    if (!q.exec()) {
        loggSqlFeil(sql, q.lastError());
        return std::nullopt;
    }
    // No matching row also gives nullopt, the same as a failed query, but only the failure is
    // logged.
    if (!q.next())
        return std::nullopt;
    return q.record();
}

int registerposisjon(const SkjemaRegister &reg, const QString &kode)
{
    const QList<TSkjemaRec> &poster = reg.poster();
    for (int i = 0; i < poster.size(); ++i)
        if (poster.at(i).Kategori == SkjemaKategori::Rapport && poster.at(i).Kode.compare(kode, Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

TRapportInfo fraSystemrad(const QSqlRecord &r, const SkjemaRegister &reg)
{
    using namespace PostVerdi;
    TRapportInfo i;
    // RappId here is the registry position, not s_Rapport.Id; an unregistered code gives 0, which
    // registerkode turns into an empty code.
    i.RappId = registerposisjon(reg, tekst(r.value(QStringLiteral("Navn"))).trimmed());
    i.RappNavn = tekst(r.value(QStringLiteral("Tittel"))).trimmed();
    i.Egendefinert = false;
    i.RappRetning = 0;
    i.RappUtskrift = logisk(r.value(QStringLiteral("Utskrift")));
    i.RappRegneark = logisk(r.value(QStringLiteral("XLS")));
    i.RappPDF = logisk(r.value(QStringLiteral("PDF")));
    i.RappXML = logisk(r.value(QStringLiteral("XML")));
    i.RappSQLText = tekst(r.value(QStringLiteral("Sporring")));
    // The prefix is added here, so parametertekst returns a built-in report's text as stored.
    i.RappUtvalg = QStringLiteral("UtvalgsSide=") + tekst(r.value(QStringLiteral("Utvalg"))).trimmed();
    return i;
}

}

std::optional<QList<Rad>> system(const QSqlDatabase &db) { return liste(db, SystemSql, {}); }

std::optional<QList<Rad>> egne(const QSqlDatabase &db, int brukerId) { return liste(db, EgneSql, {brukerId}); }

std::optional<TRapportInfo> systemrapport(const QSqlDatabase &db, int id, const SkjemaRegister &reg)
{
    const auto r = enRad(db, SystemradSql + QStringLiteral("Id = ?"), id);
    return r ? std::optional(fraSystemrad(*r, reg)) : std::nullopt;
}

std::optional<TRapportInfo> systemrapportKode(const QSqlDatabase &db, const QString &kode, const SkjemaRegister &reg)
{
    // Both sides are trimmed and upper-cased through vt_upper; if codes are duplicated, the row
    // with the lowest Id is taken.
    const auto r = enRad(db, SystemradSql + QStringLiteral("vt_upper(TRIM(Navn)) = vt_upper(?) ORDER BY Id"),
                         kode.trimmed());
    return r ? std::optional(fraSystemrad(*r, reg)) : std::nullopt;
}

std::optional<TRapportInfo> egenRapport(const QSqlDatabase &db, int id)
{
    using namespace PostVerdi;
    const auto r = enRad(db, EgenradSql, id);
    if (!r)
        return std::nullopt;
    TRapportInfo i;
    i.RappId = id;
    i.RappNavn = tekst(r->value(QStringLiteral("Navn"))).trimmed();
    i.Egendefinert = true;
    i.RappRetning = heltall(r->value(QStringLiteral("Papirretning")));
    i.RappUtskrift = logisk(r->value(QStringLiteral("Utskrift")));
    i.RappRegneark = logisk(r->value(QStringLiteral("Excel")));
    i.RappPDF = logisk(r->value(QStringLiteral("PDF")));
    i.RappXML = logisk(r->value(QStringLiteral("XML")));
    i.RappSQLText = tekst(r->value(QStringLiteral("SQL")));
    const QString utvalg = tekst(r->value(QStringLiteral("Utvalg"))).trimmed();
    i.RappUtvalg = utvalg.isEmpty() ? QStringLiteral("tabsEksport") : utvalg;
    return i;
}

QString parametertekst(const TRapportInfo &info)
{
    // Only user-defined reports need the prefix added; built-in ones got it in fraSystemrad.
    return info.Egendefinert ? QStringLiteral("UtvalgsSide=") + info.RappUtvalg : info.RappUtvalg;
}

QString registerkode(const TRapportInfo &info, const SkjemaRegister &reg)
{
    // Positions 1..antall() map to indexes 0..antall()-1; position 0 or a user-defined report
    // gives an empty code.
    if (info.Egendefinert || info.RappId < 1 || info.RappId > reg.antall())
        return {};
    return reg.poster().at(info.RappId - 1).Kode;
}

}
