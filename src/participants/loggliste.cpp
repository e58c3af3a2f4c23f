/*
 * Builds the journal list query for one owner and the texts of its type and direction codes. `sql`
 * chooses the owner filter and the user-name column by the kind of owner, and
 * `verdier`/`parametre` bind the matching named parameters, so the two must always be built from
 * the same `Loggeier`. `friskOpp` joins them on a `Sporring` and reads it. `typeCase` and
 * `typetekst` hold the same code-to-text table, once in SQL and once in C++.
 */
#include "loggliste.h"

#include "foundation/logfile.h"
#include "foundation/sporring.h"

#include <QMetaType>

namespace Loggliste {

namespace {

// Ids of 0 or below are bound as a typed null int. `l.KontaktId = NULL` matches no row in SQL, so
// a participant with kontaktId 0 gets only the entries of its DeltakerId.
QVariant idEllerNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant(QMetaType::fromType<int>());
}

// Must list the same codes and texts as `typetekst`, so the Type column and the grid's choices
// agree. An unknown TypeId gives '' in both.
QString typeCase()
{
    return QStringLiteral(
        "CASE l.TypeId WHEN 1 THEN 'E-post' WHEN 2 THEN 'Faks' WHEN 3 THEN 'Brev' WHEN 4 THEN 'Møte' "
        "WHEN 5 THEN 'Telefon' WHEN 6 THEN 'Skjema' WHEN 10 THEN 'Notat' WHEN 11 THEN 'Samtale' "
        "WHEN 12 THEN 'Status' WHEN 13 THEN 'SMS' ELSE '' END");
}

}

QString typetekst(int typeId)
{
    switch (typeId) {
    case 1: return QStringLiteral("E-post");
    case 2: return QStringLiteral("Faks");
    case 3: return QStringLiteral("Brev");
    case 4: return QStringLiteral("Møte");
    case 5: return QStringLiteral("Telefon");
    case 6: return QStringLiteral("Skjema");
    case 10: return QStringLiteral("Notat");
    case 11: return QStringLiteral("Samtale");
    case 12: return QStringLiteral("Status");
    case 13: return QStringLiteral("SMS");
    default: return {};
    }
}

// Code 0, null and any unknown value all read "ikke satt". The grid offers 0 as a choice under
// that text.
QString retningstekst(int retning)
{
    switch (retning) {
    case 1: return QStringLiteral("Inn");
    case 2: return QStringLiteral("Ut");
    case 3: return QStringLiteral("Egen");
    default: return QStringLiteral("ikke satt");
    }
}

QString sql(const Loggeier &eier)
{
    // The participant journal shows the owner's full name, reached through d_Bruker, d_Deltaker
    // and d_Kontakt. The contact journal shows only the short user name. The LEFT JOINs keep an
    // entry whose user or person is gone, with an empty name.
    const QString bruker = eier.erDeltaker()
        ? QStringLiteral("TRIM(COALESCE(bk.Fornavn, '') || ' ' || COALESCE(bk.Etternavn, ''))")
        : QStringLiteral("TRIM(COALESCE(b.Brukernavn, ''))");
    // Only the participant filter uses both parameters. For an organisation, `:kontakt` carries
    // the FirmaId (see `verdier`).
    const QString hvem = eier.erDeltaker()
        ? QStringLiteral("(l.DeltakerId = :deltaker OR l.KontaktId = :kontakt)")
        : (eier.erPerson ? QStringLiteral("l.KontaktId = :kontakt") : QStringLiteral("l.FirmaId = :kontakt"));
    return QStringLiteral(
               "SELECT l.Id, l.DatoReg AS Dato, l.DatoReg, l.Oppgave, "
               "EXISTS (SELECT 1 FROM d_Logg_Vedlegg v WHERE v.LoggId = l.Id) AS Vedlegg, "
               "l.Flagg, l.Privat, l.Retning, l.TypeId, ")
        + typeCase()
        + QStringLiteral(
               " AS Type, l.Tittel, l.BrukerId, %1 AS Bruker, l.ErSkjema, l.Utfort, l.PersonId, "
               "TRIM(COALESCE(p.Fornavn, '') || ' ' || COALESCE(p.Etternavn, '')) AS Person, "
               "l.ForbrukTimer, l.ForbrukMinutt, l.ReiseTimer, l.ReiseMinutt, l.ReiseKM "
               "FROM d_Logg l "
               "LEFT JOIN d_Bruker b ON b.Id = l.BrukerId "
               "LEFT JOIN d_Deltaker bd ON bd.Id = b.KontaktId "
               "LEFT JOIN d_Kontakt bk ON bk.Id = bd.KontaktId "
               "LEFT JOIN d_Kontakt p ON p.Id = l.PersonId "
               "WHERE (l.Deleted = FALSE OR l.Deleted IS NULL) AND %2 "
               "ORDER BY l.DatoReg DESC, l.Id DESC")
              .arg(bruker, hvem);
}

// The value bound to `:kontakt` follows `sql`'s filter: kontaktId for a participant or a person,
// firmaId for an organisation. `:deltaker` is added only for a participant, the only query that
// names it.
QVariantMap verdier(const Loggeier &eier)
{
    QVariantMap v {{QStringLiteral(":kontakt"), idEllerNull(eier.erDeltaker() ? eier.kontaktId
                                                                              : (eier.erPerson ? eier.kontaktId
                                                                                               : eier.firmaId))}};
    if (eier.erDeltaker())
        v.insert(QStringLiteral(":deltaker"), idEllerNull(eier.deltakerId));
    return v;
}

SqlParametre parametre(const Loggeier &eier)
{
    return SqlParametre(verdier(eier));
}

bool friskOpp(Sporring &liste, const Loggeier &eier)
{
    // The SQL and its parameters are set together from one owner before opening, so the query
    // never runs with another owner's ids.
    liste.settSql(sql(eier), parametre(eier));
    if (liste.apne())
        return true;
    SkrivLogg(QStringLiteral("!FEIL! - Loggføringene ble ikke lest på nytt: ") + liste.feil(), 1);
    return false;
}

}
