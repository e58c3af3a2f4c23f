#pragma once

class Rapportkatalog;
class SkjermFabrikk;
class SkjermKontekst;

// The report list ("skjRapportVelger") and the report window ("skjRapport")
// in the screen catalogue, and the session's route from a report code to
// the report window. The layouts come from `katalog`, which outlives them.
void registrerRapportskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst, const Rapportkatalog &katalog);
