/*
 * Reads a report's selection definitions and turns the user's choices on them into a WHERE clause
 * with bound values. les joins the report's selection fields with their definitions and merge
 * fields, keeping only types 1 to 7. rader runs a data-bound list's own statement to fill its
 * choices. where pairs each definition with the Valg at the same position and appends one
 * parenthesised condition per kind. The drop-downs named TiltakStatus and AnsattAktiv get fixed
 * value lists in les and their own rules in where, keyed by position in those lists.
 */
#include "egenutvalg.h"

#include "sporringsrapport.h"

#include "foundation/idbetingelse.h"
#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"
#include "foundation/sqlvalue.h"
#include "participants/aktivavtale.h"

#include <QSqlError>
#include <QSqlQuery>

namespace Egenutvalg {

QStringList tiltakstatuser()
{
    // Positions are matched in where: 0 "<Alle>" adds no condition and 1–4 each pick a rule, so
    // reordering these changes the filter.
    return {QStringLiteral("<Alle>"), QStringLiteral("Planlagt"), QStringLiteral("I gang"), QStringLiteral("Avsluttet"),
            QStringLiteral("Ikke startet")};
}

// Positions as used in where: 0 active participants, 1 not active, 2 no condition.
QStringList ansattAktiv() { return {QStringLiteral("Aktive"), QStringLiteral("Ikke aktive"), QStringLiteral("Alle")}; }

std::optional<QList<Definisjon>> les(const QSqlDatabase &db, int rapportId)
{
    // The LEFT JOIN keeps a selection without a merge field, with empty felt and nokkel. The ORDER
    // BY gives the order that the Valg list must follow.
    const QString sql = QStringLiteral(
        "SELECT ff.NokkelFelt, ff.Felt, ff.FletteTittel, fu.Navn, fud.Type, fu.SQL, fu.Kilde "
        "FROM d_RapportFelt rf INNER JOIN s_FlettefeltUtvalg fu ON rf.UtvalgId = fu.Id "
        "INNER JOIN s_FlettefeltUtvalgDef fud ON fu.UtvalgDefId = fud.Id "
        "LEFT JOIN s_FletteFelt ff ON rf.FlettefeltId = ff.Id "
        "WHERE rf.Utvalg = TRUE AND rf.RapportId = ? ORDER BY rf.Nr, rf.Id");
    QSqlQuery q(db);
    q.prepare(sql);
    q.addBindValue(rapportId);
    if (!q.exec()) {
        loggSqlFeil(sql, q.lastError());
        return std::nullopt;
    }
    QList<Definisjon> defs;
    while (q.next()) {
        using namespace PostVerdi;
        Definisjon d;
        d.nokkel = tekst(q.value(0)).trimmed();
        d.felt = tekst(q.value(1)).trimmed();
        d.tittel = tekst(q.value(2)).trimmed();
        d.navn = tekst(q.value(3)).trimmed();
        const int type = heltall(q.value(4));
        // A type outside 1..7, for example 9, becomes Ukjent and the row is dropped below.
        d.type = type >= 1 && type <= 7 ? Type(type) : Type::Ukjent;
        d.sql = tekst(q.value(5)).trimmed();
        // Example: Kilde "A, B,,C" gives A, B and C; empty pieces between commas are skipped and
        // each piece is trimmed.
        for (const QString &k : tekst(q.value(6)).split(QLatin1Char(','), Qt::SkipEmptyParts))
            d.kilde.append(k.trimmed());
        // The fixed lists replace Kilde so the positions line up with where.
        if (d.navn == QLatin1String("TiltakStatus"))
            d.kilde = tiltakstatuser();
        else if (d.navn == QLatin1String("AnsattAktiv"))
            d.kilde = ansattAktiv();
        if (d.type != Type::Ukjent)
            defs.append(d);
    }
    return defs;
}

std::optional<QList<Utvalgslister::Rad>> rader(const QSqlDatabase &db, const Definisjon &d)
{
    QString feil;
    // The statement runs with no parameters and its error text is discarded. Fewer than two result
    // columns also gives nullopt.
    const std::optional<Rapportrader> r = Sporringsrapport::kjor(db, {d.sql, {}}, &feil);
    if (!r || r->kolonner.size() < 2)
        return std::nullopt;
    QList<Utvalgslister::Rad> rader;
    for (const QVariantList &rad : r->rader)
        rader.append({PostVerdi::heltall(rad.value(0)), PostVerdi::tekst(rad.value(1)).trimmed(), true});
    return rader;
}

Betingelse where(const QList<Definisjon> &defs, const QList<Valg> &valg, const QList<int> &synlige)
{
    Betingelse b;
    // The live-and-visible condition always comes first, so every later condition can be joined
    // with AND.
    b.sql = QStringLiteral(" WHERE COALESCE(d_Deltaker.Deleted, FALSE) = FALSE AND ") + IdBetingelse::iListe(QStringLiteral("d_Deltaker.Id"), synlige);
    // Each condition is wrapped in parentheses, so an OR inside it stays local. Values are
    // appended in the same order as their placeholders.
    const auto legg = [&](const QString &sql, const QVariantList &verdier = {}) {
        b.sql += QStringLiteral(" AND (") + sql + QLatin1Char(')');
        b.verdier += verdier;
    };
    // Stops at the shorter of defs and valg; extra entries on either side are ignored.
    for (int i = 0; i < defs.size() && i < valg.size(); ++i) {
        const Definisjon &d = defs.at(i);
        const Valg &v = valg.at(i);
        switch (d.type) {
        case Type::Dato:
            if (v.fra.isValid())
                legg(d.felt + QStringLiteral(" = ?"), {SqlValue::date(v.fra)});
            break;
        case Type::Periode: {
            if (v.fra.isValid())
                legg(d.felt + QStringLiteral(" >= ?"), {SqlValue::date(v.fra)});
            // On d_Avtale.DatoFra (any case), a period gives DatoFra >= start and DatoTil <= end,
            // so only agreements lying within the period match. Any other field is bounded on both
            // sides by itself.
            const bool avtalestart = d.felt.compare(QLatin1String("d_Avtale.DatoFra"), Qt::CaseInsensitive) == 0;
            if (v.til.isValid())
                legg((avtalestart ? QStringLiteral("d_Avtale.DatoTil") : d.felt) + QStringLiteral(" <= ?"), {SqlValue::date(v.til)});
            break;
        }
        case Type::Liste: {
            QList<int> ider;
            // Ids of 0 or below are dropped; no ids left, or no key expression, adds no condition.
            for (int id : v.ider)
                if (id > 0)
                    ider.append(id);
            if (!ider.isEmpty() && !d.nokkel.isEmpty())
                legg(IdBetingelse::iListe(d.nokkel, ider));
            break;
        }
        case Type::Avkrysning:
            // Added even when unchecked: NULL counts as false, so unchecked matches false or NULL.
            legg(QStringLiteral("COALESCE(") + d.felt + QStringLiteral(", FALSE) = ?"), {SqlValue::logical(v.avkrysset)});
            break;
        case Type::Nedtrekk:
            if (d.navn == QLatin1String("TiltakStatus")) {
                // By the agreement's period against today, the same rule as
                // the participant list's (AktivAvtale).
                switch (v.posisjon) {
                case 1:
                    legg(QStringLiteral("d_Avtale.DatoFra > vt_idag()"));
                    break;
                case 2:
                    legg(AktivAvtale::periodeSql(QStringLiteral("d_Avtale"), QStringLiteral("vt_idag()"), QStringLiteral("vt_idag()")));
                    break;
                case 3:
                    legg(QStringLiteral("d_Avtale.DatoTil < vt_idag()"));
                    break;
                case 4:
                    // Position 4 also matches agreements without a start date.
                    legg(QStringLiteral("d_Avtale.DatoFra IS NULL OR d_Avtale.DatoFra > vt_idag()"));
                    break;
                default:
                    break;
                }
            } else if (d.navn == QLatin1String("AnsattAktiv")) {
                // Position 2 ("Alle") adds no condition.
                if (v.posisjon == 0)
                    legg(AktivAvtale::deltakerSql(QStringLiteral("d_Deltaker")));
                else if (v.posisjon == 1)
                    legg(QStringLiteral("d_Deltaker.Aktiv = FALSE"));
            } else if (!v.tekst.isEmpty()) {
                // Any other drop-down with empty text adds no condition.
                legg(d.felt + QStringLiteral(" = ?"), {v.tekst});
            }
            break;
        case Type::Verdiliste:
        case Type::DataNedtrekk:
            if (!v.tekst.isEmpty())
                legg(d.felt + QStringLiteral(" = ?"), {v.tekst});
            break;
        case Type::Ukjent:
            break;
        }
    }
    return b;
}

}
