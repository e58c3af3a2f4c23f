#pragma once

// The rows the login chooses the user from: every user that is neither
// blocked nor deleted, with the name of the person behind the user's staff
// row and the company defaults of the single d_Bedrift row. Blocked and
// deleted users never reach the password check. A missing company row
// leaves its columns NULL rather than hiding every user.
inline constexpr char InnloggingsSporring[] =
    "SELECT b.*, k.Fornavn AS Fornavn, k.Etternavn AS Etternavn, "
    "COALESCE(f.Inaktiv, FALSE) AS Inaktiv, COALESCE(f.InaktivMinutt, 0) AS InaktivMinutt, "
    "f.Navn AS BedriftNavn, f.Adresse AS BedriftAdresse, f.Sted AS BedriftSted, "
    "f.AktivtStilsett AS BedriftStilsett, f.StdSkrift AS Skrift, "
    "f.StdSkriftStorrelse AS SkriftStorrelse, f.Arbeidstid AS BedriftTid "
    "FROM d_Bruker b "
    "LEFT JOIN d_Deltaker d ON d.Id = b.KontaktId "
    "LEFT JOIN d_Kontakt k ON k.Id = d.KontaktId "
    "LEFT JOIN (SELECT Inaktiv, InaktivMinutt, Navn, Adresse, Sted, AktivtStilsett, StdSkrift, "
    "StdSkriftStorrelse, Arbeidstid FROM d_Bedrift LIMIT 1) f ON 1 = 1 "
    "WHERE (b.Sperret IS NULL OR b.Sperret = FALSE) AND (b.Deleted IS NULL OR b.Deleted = FALSE)";
