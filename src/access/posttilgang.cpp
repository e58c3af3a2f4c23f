/*
 * Decides how far the user may go with one record opened by id. vurder picks a branch by the
 * form's module key and reads the record's department and owner pairings through bound queries. It
 * passes them to beste, which ranks each pairing's TilgangsRegler rule as change, see or refuse
 * and keeps the strongest. Journal entries go through loggforing, which checks deletion and
 * locking first, then judges the linked participant or contact and caps the editor's own rule at
 * that result. A query failure gives a refusal.
 */
#include "posttilgang.h"

#include "tilgangdeltakere.h"

#include "foundation/postverdi.h"
#include "foundation/sqlfeil.h"
#include "foundation/sqlparametre.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

// Owner or department of a record that has none (or does not exist).
constexpr int Ingen = -3;

// These are the module keys from TilgangsRegler::modulNokkel. These four get record-level judging,
// and every other form falls through to the plain module rule in vurder.
const QString Deltakermodul = QStringLiteral("DT");
const QString Kontaktmodul = QStringLiteral("KO");
const QString Avtalemodul = QStringLiteral("AV");
const QString Loggmodul = QStringLiteral("ED");

// COALESCE turns missing links into 0, so the ids read back as plain ints that loggforing can test
// with > 0.
const QString LoggSql = QStringLiteral(
    "SELECT COALESCE(DeltakerId, 0), COALESCE(KontaktId, 0), COALESCE(BrukerId, 0), Privat, Deleted "
    "FROM d_Logg WHERE Id = :id");

const QString KontaktSql = QStringLiteral("SELECT COALESCE(EierId, -3) FROM d_Kontakt WHERE Id = :id");
const QString AvtaleSql = QStringLiteral(
    "SELECT COALESCE(DeltakerId, -3), COALESCE(AvdelingId, -3) FROM d_Avtale WHERE Id = :id");

// The rows of one bound query, or nullopt (logged).
std::optional<QList<QList<int>>> rader(const QSqlDatabase &db, const QString &sql, int id, int kolonner)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!SqlParametre(QVariantMap{{QStringLiteral(":id"), id}}).kjor(q, sql)) {
        loggSqlFeil(sql, q.lastError());
        return std::nullopt;
    }
    QList<QList<int>> ut;
    while (q.next()) {
        QList<int> rad;
        for (int i = 0; i < kolonner; ++i)
            rad << PostVerdi::heltall(q.value(i), Ingen);
        ut << rad;
    }
    // next() also returns false when fetching fails, so the error is checked after the loop to
    // tell a broken read from the end of the rows.
    if (q.lastError().isValid()) {
        loggSqlFeil(sql, q.lastError());
        return std::nullopt;
    }
    return ut;
}

// Vis decides whether the record is seen at all, and Rediger only raises a visible record to
// Endre.
Posttilgang::Utfall utfallAv(const AktivTilgang &a)
{
    if (!a.Vis)
        return Posttilgang::Utfall::Nekt;
    return a.Rediger ? Posttilgang::Utfall::Endre : Posttilgang::Utfall::Se;
}

// Gives the outcomes a numeric order for comparison, since the enum's own order (Se, Endre, Nekt)
// does not rank them.
int rang(Posttilgang::Utfall u)
{
    switch (u) {
    case Posttilgang::Utfall::Endre:
        return 2;
    case Posttilgang::Utfall::Se:
        return 1;
    case Posttilgang::Utfall::Nekt:
        break;
    }
    return 0;
}

}

Posttilgang::Posttilgang(const QSqlDatabase &db, const TilgangsRegler &regler, int brukerId)
    : m_db(db), m_regler(regler), m_brukerId(brukerId)
{
}

bool Posttilgang::gjelderPost(const QString &skjemaKode)
{
    const QString modul = TilgangsRegler::modulNokkel(skjemaKode);
    return modul == Deltakermodul || modul == Kontaktmodul || modul == Avtalemodul || modul == Loggmodul;
}

Posttilgang::Vurdering Posttilgang::beste(const TilgangsRegler &regler, const QString &skjemaKode,
                                          const QList<Par> &par)
{
    // With no pairings, the refusal still names -3/-3, the pairing that an empty list stands for.
    const Par forste = par.isEmpty() ? Par {Ingen, Ingen} : par.first();
    Vurdering best {Utfall::Nekt, forste.avdeling, forste.eier};
    for (const Par &p : par) {
        const Utfall u = utfallAv(regler.rettigheter(skjemaKode, p.avdeling, p.eier));
        // Strictly greater keeps the earlier pairing on a tie, and a refused pairing never
        // replaces the first one. For example, pairings giving Se, Endre, Endre yield the second
        // pairing.
        if (rang(u) > rang(best.utfall))
            best = {u, p.avdeling, p.eier};
    }
    return best;
}

std::optional<QList<Posttilgang::Par>> Posttilgang::deltakerPar(int deltakerId) const
{
    // The pairing query is narrowed to this one participant, and its columns come back as Id,
    // AnsvarligId and AvdelingId.
    const QString sql = TilgangDeltakere::parSql() + QStringLiteral(" WHERE d.Id = :id");
    const std::optional<QList<QList<int>>> r = rader(m_db, sql, deltakerId, 3);
    if (!r)
        return std::nullopt;
    QList<Par> par;
    for (const QList<int> &rad : *r)
        par.append({rad.at(2), rad.at(1)});
    // The LEFT JOINs give at least one row for an existing participant, so an empty result means
    // no such participant, and it is judged as -3/-3.
    if (par.isEmpty())
        par.append({Ingen, Ingen});
    return par;
}

Posttilgang::Vurdering Posttilgang::vurder(const QString &skjemaKode, int postId) const
{
    const QString modul = TilgangsRegler::modulNokkel(skjemaKode);
    const Vurdering nekt {Utfall::Nekt, Ingen, Ingen};

    if (modul == Deltakermodul) {
        const std::optional<QList<Par>> par = deltakerPar(postId);
        return par ? beste(m_regler, skjemaKode, *par) : nekt;
    }

    if (modul == Kontaktmodul) {
        const std::optional<QList<QList<int>>> r = rader(m_db, KontaktSql, postId, 1);
        if (!r)
            return nekt;
        // A contact is judged for the user's own department (-2) and its owner, and a missing
        // contact gets owner -3.
        return beste(m_regler, skjemaKode, {{-2, r->isEmpty() ? Ingen : r->first().first()}});
    }

    if (modul == Avtalemodul) {
        const std::optional<QList<QList<int>>> r = rader(m_db, AvtaleSql, postId, 2);
        if (!r)
            return nekt;
        // A missing agreement gives participant -3, whose pairing lookup finds no rows and falls
        // back to -3/-3.
        const int deltaker = r->isEmpty() ? Ingen : r->first().at(0);
        const int avdeling = r->isEmpty() ? Ingen : r->first().at(1);
        const std::optional<QList<Par>> deltakersPar = deltakerPar(deltaker);
        // The agreement is refused unless its participant passes VDT, the rule TilgangDeltakere
        // uses for the participant list.
        if (!deltakersPar || beste(m_regler, QStringLiteral("VDT"), *deltakersPar).utfall == Utfall::Nekt)
            return nekt;
        // The agreement's own department with each of the participant's responsible staff.
        QList<Par> par;
        // The same staff member can appear once per agreement, so each (department, owner) pair is
        // added only once. For example, participant pairings (5,10), (7,10) and (5,11) with
        // agreement department 9 give (9,10) and (9,11).
        for (const Par &p : *deltakersPar) {
            const Par eget {avdeling, p.eier};
            const bool finnes = std::any_of(par.cbegin(), par.cend(), [&](const Par &a) {
                return a.avdeling == eget.avdeling && a.eier == eget.eier;
            });
            if (!finnes)
                par.append(eget);
        }
        return beste(m_regler, skjemaKode, par);
    }

    if (modul == Loggmodul)
        return loggforing(skjemaKode, postId);

    // The -2/-2 pair is returned along with the outcome so the form opens with that rule's rights.
    return {utfallAv(m_regler.rettigheter(skjemaKode, -2, -2)), -2, -2};
}

Posttilgang::Vurdering Posttilgang::loggforing(const QString &skjemaKode, int loggId) const
{
    const Vurdering nekt {Utfall::Nekt, Ingen, Ingen};
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!SqlParametre(QVariantMap {{QStringLiteral(":id"), loggId}}).kjor(q, LoggSql)) {
        loggSqlFeil(LoggSql, q.lastError());
        return nekt;
    }
    if (!q.next())
        return nekt;
    const int deltaker = q.value(0).toInt();
    const int kontakt = q.value(1).toInt();
    const int eier = q.value(2).toInt();
    const bool privat = q.value(3).toBool();
    const bool slettet = q.value(4).toBool();
    // finish() releases this result before deltakerPar or rader run their own queries on the same
    // connection.
    q.finish();
    // A Privat entry is open only to the user whose id is in its BrukerId.
    if (slettet || (privat && eier != m_brukerId))
        return nekt;

    // Who may see the entry's participant or contact.
    Vurdering synlig {Utfall::Endre, -2, -2};
    // An entry tied to neither a participant nor a contact keeps synlig at Endre with -2/-2, so
    // only the editor rule below decides it.
    if (deltaker > 0) {
        const std::optional<QList<Par>> par = deltakerPar(deltaker);
        if (!par)
            return nekt;
        synlig = beste(m_regler, QStringLiteral("SDT"), *par);
    } else if (kontakt > 0) {
        const std::optional<QList<QList<int>>> r = rader(m_db, KontaktSql, kontakt, 1);
        if (!r)
            return nekt;
        synlig = beste(m_regler, QStringLiteral("SKO"), {{-2, r->isEmpty() ? Ingen : r->first().first()}});
    }
    if (synlig.utfall == Utfall::Nekt)
        return nekt;
    // The editor's own rule is looked up for the department and owner that made the entry visible.
    const Utfall eget = utfallAv(m_regler.rettigheter(skjemaKode, synlig.avdeling, synlig.eier));
    // The weaker of the two outcomes wins. For example, if visibility gives Se and the editor rule
    // gives Endre, the entry is Se, and if the editor rule refuses, it is Nekt.
    return {rang(eget) < rang(synlig.utfall) ? eget : synlig.utfall, synlig.avdeling, synlig.eier};
}
