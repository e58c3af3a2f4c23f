/*
 * Builds the id/name/active rows that the selection sheets choose from, each from one SQL query.
 * Every query goes through les, which logs a failure and returns nullopt; callers pass that
 * nullopt on unchanged. The staff grid is then passed through synlige, which keeps only the ids
 * TilgangDeltakere::finn allows. The smaller lookups (ansvarlige, ordninger, avdelinger) put an
 * "all" row with a sentinel id at the front, but only when their query succeeded.
 */
#include "utvalgslister.h"

#include "access/tilgangdeltakere.h"
#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"
#include "access/tilgangsregler.h"
#include "foundation/sqlvalue.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Utvalgslister {

namespace {

// Template for the recycle-bin test on one table alias: a NULL Deleted counts as not deleted.
const QString IkkeSlettet = QStringLiteral("COALESCE(%1.Deleted, FALSE) = FALSE");
// For example, ikkeSlettet("a") gives "COALESCE(a.Deleted, FALSE) = FALSE".
QString ikkeSlettet(const char *alias) { return IkkeSlettet.arg(QLatin1String(alias)); }

// Runs sql with verdier bound by position. Column 0 becomes the id and column 1 the trimmed name.
// On failure it logs the query and error and returns nullopt, which is not the same as an empty
// list.
std::optional<QList<Rad>> les(const QSqlDatabase &db, const QString &sql, const QVariantList &verdier = {})
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (int i = 0; i < verdier.size(); ++i)
        q.bindValue(i, verdier.at(i));
    if (!q.exec()) {
        loggSqlFeil(sql, q.lastError());
        return std::nullopt;
    }
    QList<Rad> rader;
    // Only queries with a third column supply an active flag; with two columns every row is
    // active.
    const bool harAktiv = q.record().count() > 2;
    while (q.next())
        rader.append({PostVerdi::heltall(q.value(0)), PostVerdi::tekst(q.value(1)).trimmed(),
                      harAktiv ? SqlValue::toLogical(q.value(2)) : true});
    return rader;
}

// Filters rader to the participants the rules allow and keeps their order. A failed read (nullopt)
// passes straight through, and a failed permission lookup also gives nullopt.
std::optional<QList<Rad>> synlige(const QSqlDatabase &db, const TilgangsRegler &regler,
                                  std::optional<QList<Rad>> rader)
{
    if (!rader)
        return rader;
    // An empty allowed list leaves nothing, so the result is an empty list, not nullopt.
    const std::optional<QList<int>> tillatt = TilgangDeltakere::finn(db, regler);
    if (!tillatt)
        return std::nullopt;
    // A set makes each membership test constant time instead of a scan of the allowed list.
    const QSet<int> sett(tillatt->cbegin(), tillatt->cend());
    QList<Rad> ut;
    for (const Rad &r : *rader)
        if (sett.contains(r.id))
            ut.append(r);
    return ut;
}

// Staff in an agreement role (Kontakt1Id, Kontakt2Id) of agreements
// running today or later.
QString rolleSql(const char *kolonne)
{
    // Names are "Fornavn Etternavn". DISTINCT keeps a person with several matching agreements to
    // one row, and an agreement with no DatoTil counts as still running.
    return QStringLiteral("SELECT DISTINCT d.Id, TRIM(COALESCE(k.Fornavn, '')) || ' ' || TRIM(COALESCE(k.Etternavn, '')) AS Navn "
                          "FROM d_Avtale a INNER JOIN d_Deltaker d ON d.Id = a.%1 INNER JOIN d_Kontakt k ON k.Id = d.KontaktId "
                          "WHERE %2 AND %3 AND (a.DatoTil IS NULL OR a.DatoTil >= vt_idag()) ORDER BY Navn")
        .arg(QLatin1String(kolonne), ikkeSlettet("a"), ikkeSlettet("d"));
}

}

// Picks the query for the sheet's grid. Only Personal, and ArbeidsAnsvar when it falls back to
// Personal, is filtered by regler.
std::optional<QList<Rad>> liste(const QSqlDatabase &db, const TilgangsRegler &regler, Utvalgsark::Liste hvilken, int type)
{
    using L = Utvalgsark::Liste;
    switch (hvilken) {
    case L::Ingen:
        return QList<Rad>{};
    case L::Grupper:
        // There is no third column, so every group is active.
        return les(db, QStringLiteral("SELECT g.Id, g.Tekst FROM d_Grupper g WHERE %1 ORDER BY g.Tekst").arg(ikkeSlettet("g")));
    case L::Personal:
        // Names read "Etternavn, Fornavn" and are sorted with the Norwegian ICU collation, and
        // d.Aktiv gives the flag.
        return synlige(db, regler,
                       les(db, QStringLiteral("SELECT d.Id, TRIM(COALESCE(k.Etternavn, '')) || ', ' || TRIM(COALESCE(k.Fornavn, '')) AS Navn, "
                                              "d.Aktiv FROM d_Deltaker d INNER JOIN d_Kontakt k ON d.KontaktId = k.Id "
                                              "WHERE %1 ORDER BY 2 COLLATE \"nb-NO-x-icu\"")
                                   .arg(ikkeSlettet("d"))));
    case L::Ordninger:
        return les(db, QStringLiteral("SELECT o.Id, TRIM(o.Navn) || ' (' || TRIM(COALESCE(o.Kode, '')) || ')' AS Navn "
                                      "FROM d_Ordning o WHERE o.Aktiv = TRUE AND %1 ORDER BY 2")
                           .arg(ikkeSlettet("o")));
    case L::Bedrifter:
        // Lists each company once, however many assistance rows point at it. A BedriftId of 0 or
        // below is left out.
        return les(db, QStringLiteral("SELECT DISTINCT b.BedriftId, TRIM(k.Etternavn) FROM d_DeltakerBistand b "
                                      "INNER JOIN d_Kontakt k ON k.Id = b.BedriftId WHERE b.BedriftId > 0 ORDER BY 2"));
    case L::Brukere:
        // A user whose contact name is blank is shown by login name. A user is active only when
        // not blocked and listed in a non-deleted d_Logg row with Oppgave set. The contact's
        // recycle-bin test sits in the LEFT JOIN, so a deleted contact leaves the user in the list
        // with a blank name.
        return les(db, QStringLiteral("SELECT b.Id, CASE WHEN TRIM(COALESCE(k.Fornavn, '') || ' ' || COALESCE(k.Etternavn, '')) = '' "
                                      "THEN b.Brukernavn ELSE TRIM(COALESCE(k.Fornavn, '')) || ' ' || TRIM(COALESCE(k.Etternavn, '')) END, "
                                      "CASE WHEN COALESCE(b.Sperret, FALSE) = FALSE AND b.Id IN (SELECT l.BrukerId FROM d_Logg l "
                                      "WHERE l.Oppgave = TRUE AND %1) THEN TRUE ELSE FALSE END "
                                      "FROM d_Bruker b LEFT JOIN d_Deltaker d ON b.KontaktId = d.Id "
                                      "LEFT JOIN d_Kontakt k ON d.KontaktId = k.Id AND %2 WHERE %3 ORDER BY 2")
                           .arg(ikkeSlettet("l"), ikkeSlettet("k"), ikkeSlettet("b")));
    case L::NavKontor:
        // When Fornavn is blank the office shows by Etternavn alone.
        return les(db, QStringLiteral("SELECT DISTINCT k.Id, CASE WHEN TRIM(COALESCE(k.Fornavn, '')) = '' THEN TRIM(k.Etternavn) "
                                      "ELSE TRIM(k.Fornavn) || ' ' || TRIM(k.Etternavn) END FROM d_Avtale a "
                                      "INNER JOIN d_Kontakt k ON k.Id = a.NAVId WHERE %1 ORDER BY 2")
                           .arg(ikkeSlettet("a")));
    case L::ArbeidsAnsvar:
        // type 1 lists the people in Kontakt2Id and type 2 those in Kontakt1Id. These role lists
        // are not filtered by regler.
        if (type == 1)
            return les(db, rolleSql("Kontakt2Id"));
        if (type == 2)
            return les(db, rolleSql("Kontakt1Id"));
        // Any other type gives the full staff list, access filter included.
        return Utvalgslister::liste(db, regler, L::Personal);
    }
    // Reached only for a value outside the enum's cases; it gives an empty list.
    return QList<Rad>{};
}

// Lists one participant's agreements and marks as aktiv the single one running on idag.
std::optional<QList<Rad>> personTiltak(const QSqlDatabase &db, int deltakerId, const QDate &idag)
{
    // The scheme's recycle-bin test is in the LEFT JOIN, so an agreement whose scheme is deleted
    // or missing stays with an empty name.
    const QString sql = QStringLiteral(
        "SELECT a.Id, TRIM(COALESCE(o.Navn, '')), a.DatoFra, a.DatoTil FROM d_Avtale a "
        "LEFT JOIN d_Ordning o ON a.OrdningId = o.Id AND %1 WHERE %2 AND a.DeltakerId = ? "
        "ORDER BY a.DatoFra DESC, a.DatoTil DESC, a.Id DESC").arg(ikkeSlettet("o"), ikkeSlettet("a"));
    QSqlQuery q(db);
    q.prepare(sql);
    q.addBindValue(deltakerId);
    if (!q.exec()) {
        loggSqlFeil(sql, q.lastError());
        return std::nullopt;
    }
    struct Avtale { int id; QString navn; QDate fra; QDate til; };
    QList<Avtale> avtaler;
    // Holds the highest id among the agreements running on idag. While no agreement runs it stays
    // 0, so no row with a positive id is marked.
    int siste = 0;
    while (q.next()) {
        const Avtale a {PostVerdi::heltall(q.value(0)), PostVerdi::tekst(q.value(1)), SqlValue::toDate(q.value(2)),
                        SqlValue::toDate(q.value(3))};
        // Running means a valid start on or before idag, and an end that is missing or on or after
        // idag. For example, if agreements 5 and 8 both run today, siste becomes 8.
        if (a.fra.isValid() && a.fra <= idag && (!a.til.isValid() || a.til >= idag))
            siste = qMax(siste, a.id);
        avtaler.append(a);
    }
    // A missing date shows as "<ikke satt>" rather than an empty string.
    const auto dato = [](const QDate &d) {
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("<ikke satt>");
    };
    QList<Rad> rader;
    for (const Avtale &a : avtaler) {
        // The text reads, for example, "Navn (fra 01.02.2024 til <ikke satt>)".
        Rad r {a.id, a.navn + QStringLiteral(" (fra ") + dato(a.fra) + QStringLiteral(" til ") + dato(a.til) + QLatin1Char(')'),
               a.id == siste};
        // The marked row gets a trailing "*" and moves to the front. The others keep the query's
        // newest-first order.
        if (r.aktiv) {
            r.navn += QLatin1Char('*');
            rader.prepend(r);
        } else {
            rader.append(r);
        }
    }
    return rader;
}

// Lists the people named as Kontakt1Id on any agreement, with "<Alle>" (id 0) first.
std::optional<QList<Rad>> ansvarlige(const QSqlDatabase &db, const TilgangsRegler &regler)
{
    Q_UNUSED(regler);
    std::optional<QList<Rad>> rader = les(
        db, QStringLiteral("SELECT d.Id, TRIM(COALESCE(k.Fornavn, '')) || ' ' || TRIM(COALESCE(k.Etternavn, '')) AS Navn "
                           "FROM d_Deltaker d INNER JOIN d_Kontakt k ON d.KontaktId = k.Id "
                           "WHERE d.Id IN (SELECT Kontakt1Id FROM d_Avtale) AND %1 ORDER BY 2")
                .arg(ikkeSlettet("d")));
    // On a failed query the nullopt is returned with no "<Alle>" row added.
    if (rader)
        rader->prepend({0, QStringLiteral("<Alle>"), true});
    return rader;
}

std::optional<QList<Rad>> ordninger(const QSqlDatabase &db)
{
    // The Ordninger query ignores regler, so default rules are passed. Only schemes with Aktiv
    // TRUE are listed.
    std::optional<QList<Rad>> rader = liste(db, TilgangsRegler(), Utvalgsark::Liste::Ordninger);
    if (rader)
        rader->prepend({-1, QStringLiteral("<Alle>"), true});
    return rader;
}

std::optional<QList<Rad>> avdelinger(const QSqlDatabase &db)
{
    std::optional<QList<Rad>> rader =
        les(db, QStringLiteral("SELECT a.Id, a.Navn FROM d_Avdeling a WHERE %1 ORDER BY 2").arg(ikkeSlettet("a")));
    // Id -1 marks "Alle avdelinger"; it is added only when the read succeeded.
    if (rader)
        rader->prepend({-1, QStringLiteral("Alle avdelinger"), true});
    return rader;
}

}
