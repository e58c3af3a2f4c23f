/*
 * Holds the lookup statements the login opens, each with a name, a group number, its SQL text and
 * whether it waits for first use. The texts are fixed at compile time by pasting string-literal
 * macros together. alle hands out the one shared list in its written order, and gruppeLinje builds
 * the log line that announces a group. Three further statements stand alone as static members.
 * Each macro argument is a table alias such as "k", so the pasted text names that alias's columns.
 * The macros are undefined after the list, so no later code sees them.
 */
#include "oppslagsql.h"

namespace {

// Name building blocks: trimmed parts, a missing part counting as empty.
#define FORNAVN(t) "COALESCE(TRIM(" t ".Fornavn), '')"
// Like FORNAVN: TRIM takes the padding away and COALESCE turns a NULL into '', so the
// concatenations built from these never turn NULL as a whole.
#define ETTERNAVN(t) "COALESCE(TRIM(" t ".Etternavn), '')"
// Surname, then ", " and the first name only when a first name is left after trimming. ('Hansen',
// ' Kari ') gives 'Hansen, Kari' and ('Hansen', NULL) gives 'Hansen', with no trailing comma.
#define ETTERNAVN_FORNAVN(t) ETTERNAVN(t) " || CASE WHEN " FORNAVN(t) " <> '' THEN ', ' || TRIM(" t ".Fornavn) ELSE '' END"
// First name, a blank and the surname, trimmed once more as a whole so a missing part leaves no
// stray blank. (NULL, 'Hansen') gives 'Hansen' rather than ' Hansen'.
#define FULLT_NAVN(t) "TRIM(" FORNAVN(t) " || ' ' || " ETTERNAVN(t) ")"
// Name with the code in brackets, both parts defaulting to '' so the result is never NULL.
// ('Arbeid', 'AB') gives 'Arbeid (AB)' and ('Arbeid', NULL) gives 'Arbeid ()'.
#define ORDNING_MED_KODE(t) "COALESCE(TRIM(" t ".Navn), '') || ' (' || COALESCE(TRIM(" t ".Kode), '') || ')'"
// A row counts as not deleted when Deleted is FALSE or NULL, so rows whose flag was never set are
// kept.
#define IKKE_SLETTET(t) "COALESCE(" t ".Deleted, FALSE) = FALSE"
// An agreement runs while it has no end date or ends on :idag or later. Every statement using this
// needs :idag bound, which brukerIdag detects from the text.
#define AVTALE_LOPER(t) "(" t ".DatoTil IS NULL OR " t ".DatoTil >= :idag)"
// Norwegian order (… Z, Æ, Ø, Å) for names; see sqlfunctions.h.
#define NORSK " COLLATE \"nb-NO-x-icu\""

// Lists over every contact, participant or agreement are filled on first
// use ("true" last), so a login does not read the whole register.
const QList<OppslagSql> liste = {
    {QStringLiteral("sqlPostNrSted"), 0, QStringLiteral("SELECT * FROM s_Poststed")},

    // Ordered by the expression: the result has two columns named Navn.
    {QStringLiteral("sqlLkUpOrdning"), 1,
     QStringLiteral("SELECT " ORDNING_MED_KODE("o") " AS Navn, o.* FROM d_Ordning o WHERE o.Aktiv = TRUE"
                    " ORDER BY (" ORDNING_MED_KODE("o") ")" NORSK)},
    {QStringLiteral("sqlLULoggType"), 1, QStringLiteral("SELECT * FROM s_LoggType ORDER BY Tekst" NORSK)},
    {QStringLiteral("sqlLUBruker"), 1,
     QStringLiteral("SELECT b.Id, b.Brukernavn, b.Brukernavn AS Kortnavn, " FULLT_NAVN("k") " AS FulltNavn"
                    " FROM d_Bruker b LEFT JOIN d_Deltaker d ON d.Id = b.KontaktId LEFT JOIN d_Kontakt k ON k.Id = d.KontaktId"
                    " ORDER BY b.Brukernavn" NORSK)},
    {QStringLiteral("sqlLkUpFirma"), 1,
     QStringLiteral("SELECT * FROM d_Kontakt WHERE COALESCE(Person, FALSE) = FALSE ORDER BY Etternavn" NORSK), true},

    // Staff: persons with an agreement in the staff scheme (10); one row each.
    {QStringLiteral("sqlLkUpAnsatt"), 2,
     QStringLiteral("SELECT d.*, k.Person, " FULLT_NAVN("k") " AS Navn"
                    " FROM d_Deltaker d JOIN d_Kontakt k ON k.Id = d.KontaktId"
                    " WHERE k.Person = TRUE AND " IKKE_SLETTET("d")
                    " AND EXISTS (SELECT 1 FROM d_Avtale a WHERE a.DeltakerId = d.Id AND a.OrdningId = 10 AND " IKKE_SLETTET("a") ")"
                    " ORDER BY " FULLT_NAVN("k") NORSK), true},
    {QStringLiteral("sqlLUKontakt"), 2,
     QStringLiteral("SELECT " ETTERNAVN_FORNAVN("k") " AS Navn, k.*"
                    " FROM d_Kontakt k WHERE " IKKE_SLETTET("k") " ORDER BY k.Etternavn" NORSK ", k.Fornavn" NORSK), true},
    {QStringLiteral("sqlLkUpKjonn"), 2,
     QStringLiteral("SELECT Kode, Tekst FROM (SELECT 'M' AS Kode, 'Mann' AS Tekst, 0 AS Sortering"
                    " UNION ALL SELECT 'K', 'Kvinne', 1 UNION ALL SELECT '-', '-', 2) kjonn ORDER BY Sortering")},
    {QStringLiteral("sqlLkAvdeling"), 2,
     QStringLiteral("SELECT Id, Navn, Sortering FROM (SELECT -1 AS Id, 'Alle avdelinger' AS Navn, 0 AS Sortering"
                    " UNION ALL SELECT -2, 'Egne avdelinger', 1"
                    " UNION ALL SELECT a.Id, TRIM(a.Navn), 3 FROM d_Avdeling a WHERE " IKKE_SLETTET("a") ") avd"
                    " ORDER BY Sortering, Navn" NORSK)},

    {QStringLiteral("sqlLkUpRelasjoner"), 3, QStringLiteral("SELECT * FROM d_Relasjon")},
    {QStringLiteral("sqlLkUpGrupper"), 3, QStringLiteral("SELECT * FROM d_Grupper ORDER BY Tekst" NORSK)},
    {QStringLiteral("sqlLkUpFletteData"), 3, QStringLiteral("SELECT * FROM s_FletteData")},
    {QStringLiteral("sqlLkUpFletteFelt"), 3, QStringLiteral("SELECT * FROM s_FletteFelt")},

    {QStringLiteral("sqlLkUpAlle_Ordning"), 4,
     QStringLiteral("SELECT Id, Navn, Kode FROM (SELECT 0 AS Id, '<Ikke satt>' AS Navn, '<Ikke satt>' AS Kode, 0 AS Sortering"
                    " UNION ALL SELECT o.Id, " ORDNING_MED_KODE("o") ", TRIM(o.Kode), 1 FROM d_Ordning o WHERE o.Aktiv = TRUE) ord"
                    " ORDER BY Sortering, Navn" NORSK)},
    {QStringLiteral("sqlLkUpTema"), 4, QStringLiteral("SELECT id, navn FROM s_MalTema ORDER BY navn" NORSK)},
    {QStringLiteral("sqlLkUpDeltaker"), 4, QStringLiteral("SELECT * FROM d_Deltaker d WHERE " IKKE_SLETTET("d")), true},
    {QStringLiteral("sqlOppslagKommune"), 4, QStringLiteral("SELECT * FROM s_Kommune")},
    {QStringLiteral("sqlLkUpSkjema"), 4, QStringLiteral("SELECT * FROM s_Skjema WHERE LstTilgang = TRUE ORDER BY Navn")},
    {QStringLiteral("sqlLkUpDeltKontakt"), 4, QStringLiteral("SELECT * FROM s_LkUpDeltKontakt ORDER BY KontaktNavn" NORSK), true},
    {QStringLiteral("sqlSluttArsak"), 4, QStringLiteral("SELECT * FROM s_SluttArsak ORDER BY Sluttarsak" NORSK)},

    // Case officers of agreements that are open or end today or later; one row per contact.
    {QStringLiteral("sqlLkUpSaksbehandler"), 5,
     QStringLiteral("SELECT k.Id AS DId, " FULLT_NAVN("k") " AS SaksNavn FROM d_Kontakt k"
                    " WHERE EXISTS (SELECT 1 FROM d_Avtale a WHERE a.SaksbehandlerAetatId = k.Id AND " AVTALE_LOPER("a") ")"
                    " ORDER BY " FULLT_NAVN("k") NORSK), true},
    {QStringLiteral("sqlLkTPUType"), 5,
     QStringLiteral("SELECT Id, Navn, TPU FROM (SELECT -1 AS Id, 'Bedrift Standard' AS Navn,"
                    " (SELECT b.Arbeidstid FROM d_Bedrift b LIMIT 1) AS TPU, 0 AS Sortering"
                    " UNION ALL SELECT t.Id, TRIM(t.Navn), t.TPU, 1 FROM d_OppsettTimer t) tpu ORDER BY Sortering")},
    {QStringLiteral("sqlLkUpStilling"), 5, QStringLiteral("SELECT * FROM d_Stilling ORDER BY Navn" NORSK)},

    {QStringLiteral("sqlLkKontaktGruppe"), 6,
     QStringLiteral("SELECT Id, Tekst FROM (SELECT -1 AS Id, '< ALLE >' AS Tekst, 0 AS Sortering"
                    " UNION ALL SELECT g.Id, TRIM(g.Tekst), 1 FROM d_Grupper g WHERE " IKKE_SLETTET("g") ") grp"
                    " ORDER BY Sortering, Tekst" NORSK)},
    {QStringLiteral("sqlLkPersonal"), 6,
     QStringLiteral("SELECT d.Id, d.KontaktId, " ETTERNAVN_FORNAVN("k") " AS Navn"
                    " FROM d_Deltaker d JOIN d_Kontakt k ON k.Id = d.KontaktId WHERE " IKKE_SLETTET("d")
                    " ORDER BY (" ETTERNAVN_FORNAVN("k") ")" NORSK), true},
    {QStringLiteral("sqlLkTiltak"), 6,
     QStringLiteral("SELECT Id, Kode, Navn FROM (SELECT -1 AS Id, 'ALLE' AS Kode, '<Alle>' AS Navn, 0 AS Sortering"
                    " UNION ALL SELECT o.Id, TRIM(o.Kode), " ORDNING_MED_KODE("o") ", 1 FROM d_Ordning o"
                    " WHERE o.Aktiv = TRUE AND " IKKE_SLETTET("o") ") tilt ORDER BY Sortering, Navn" NORSK)},
    {QStringLiteral("sqlLkTilgangsgruppe"), 6,
     QStringLiteral("SELECT g.Id, g.GruppeNavn FROM d_Gruppe_Tilgang_Grupper g WHERE " IKKE_SLETTET("g") " ORDER BY g.Id, g.GruppeNavn")},
    {QStringLiteral("sqlLkStilling"), 6, QStringLiteral("SELECT Id, Navn FROM d_Stilling ORDER BY Navn" NORSK)},
    {QStringLiteral("sqlLkLonn"), 6, QStringLiteral("SELECT Id, Navn, Lonn FROM d_Lonnstrinn ORDER BY Navn" NORSK)},
    {QStringLiteral("sqlLkTimer"), 6, QStringLiteral("SELECT Id, Navn, TPU FROM d_OppsettTimer ORDER BY Navn" NORSK)},
    // The report headers; reports filter on Navn, so it is read along.
    {QStringLiteral("sqlRapportTopp"), 6,
     QStringLiteral("SELECT Navn, Innhold FROM d_MalDokument WHERE Navn LIKE 'Rapport, topptekst%'")},
    // One row per company, however many assistance rows name it.
    {QStringLiteral("sqlLkBistandBedrift"), 6,
     QStringLiteral("SELECT BedriftId, Navn FROM (SELECT -1 AS BedriftId, '< ALLE >' AS Navn"
                    " UNION ALL SELECT DISTINCT b.BedriftId, " ETTERNAVN("k")
                    " FROM d_DeltakerBistand b LEFT JOIN d_Kontakt k ON k.Id = b.BedriftId WHERE b.BedriftId > 0) bed"
                    " ORDER BY BedriftId"), true},
    {QStringLiteral("sqlLkAnsvarlig"), 6,
     QStringLiteral("SELECT d.Id AS Did, " FULLT_NAVN("k") " AS AnsNavn FROM d_Deltaker d JOIN d_Kontakt k ON k.Id = d.KontaktId"
                    " WHERE " IKKE_SLETTET("d") " AND EXISTS (SELECT 1 FROM d_Avtale a WHERE a.Kontakt1Id = d.Id AND "
                    IKKE_SLETTET("a") " AND " AVTALE_LOPER("a") ") ORDER BY " FULLT_NAVN("k") NORSK), true},
    {QStringLiteral("sqlLkArbeidsleder"), 6,
     QStringLiteral("SELECT d.Id AS Did, " FULLT_NAVN("k") " AS ArbNavn FROM d_Deltaker d JOIN d_Kontakt k ON k.Id = d.KontaktId"
                    " WHERE " IKKE_SLETTET("d") " AND EXISTS (SELECT 1 FROM d_Avtale a WHERE a.Kontakt2Id = d.Id AND "
                    IKKE_SLETTET("a") " AND " AVTALE_LOPER("a") ") ORDER BY " FULLT_NAVN("k") NORSK), true},

    {QStringLiteral("sqlLkLand"), 7, QStringLiteral("SELECT Id, Land FROM s_Land ORDER BY Land" NORSK ", Id")},
    {QStringLiteral("sqlLkTurnus"), 7, QStringLiteral("SELECT * FROM d_Turnus t WHERE " IKKE_SLETTET("t") " ORDER BY Navn" NORSK)},
    {QStringLiteral("sqlLkArbOmrade"), 7, QStringLiteral("SELECT * FROM s_ArbOmrade ORDER BY Tittel" NORSK)},
    {QStringLiteral("sqlLkArbDest"), 7, QStringLiteral("SELECT * FROM s_ArbDest ORDER BY Tittel" NORSK)},
    // Labour-office departments named on agreements; a first name only when there is one.
    {QStringLiteral("sqlLkNAV"), 7,
     QStringLiteral("SELECT Id, Navn, Sortering FROM (SELECT -1 AS Id, '- Alle avdelinger -' AS Navn, 0 AS Sortering"
                    " UNION ALL SELECT k.Id, CASE WHEN " FORNAVN("k") " <> '' THEN TRIM(k.Fornavn) || ' ' ELSE '' END || " ETTERNAVN("k") ", 1"
                    " FROM d_Kontakt k WHERE EXISTS (SELECT 1 FROM d_Avtale a WHERE a.NAVId = k.Id AND " IKKE_SLETTET("a") ")) nav"
                    " ORDER BY Sortering, Navn" NORSK), true},
};

#undef FORNAVN
#undef ETTERNAVN
#undef FULLT_NAVN
#undef ORDNING_MED_KODE
#undef IKKE_SLETTET
#undef AVTALE_LOPER
#undef NORSK

} // namespace

// Every column of d_Stilnavn, in no set order.
const QString OppslagSql::Stillist = QStringLiteral("SELECT * FROM d_Stilnavn");
// The LEFT JOIN keeps postal codes whose municipality number has no row in s_Kommune; their
// Kommunenavn comes back NULL.
const QString OppslagSql::PostNrInfo = QStringLiteral(
    "SELECT p.PostNr, p.Poststed, p.KommuneNr, k.Kommunenavn FROM s_Poststed p LEFT JOIN s_Kommune k ON k.Kommunenr = p.KommuneNr");
// Ordered by municipality number rather than by name, so no Norwegian collation is involved.
const QString OppslagSql::Kommuner = QStringLiteral("SELECT Kommunenr, Kommunenavn FROM s_Kommune ORDER BY Kommunenr");

// Returns a reference to the file-local list, which is built once during static initialisation.
// Along the list the group numbers never go down: 0 comes first and 7 last.
const QList<OppslagSql> &OppslagSql::alle()
{
    return liste;
}

// Only the capitalisation of one word depends on the group. 3 gives "Starter Initiering av
// lookup-SQLer DEL 3" and 5 gives "Starter initiering av lookup-SQLer DEL 5". Since the test is
// only gruppe <= 4, group 0 and lower groups get the capital too.
QString OppslagSql::gruppeLinje(int gruppe)
{
    // Groups 1 to 4 have always been announced with a capital I.
    const QString ord = gruppe <= 4 ? QStringLiteral("Initiering") : QStringLiteral("initiering");
    return QStringLiteral("Starter ") + ord + QStringLiteral(" av lookup-SQLer DEL ") + QString::number(gruppe);
}
