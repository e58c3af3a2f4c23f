#pragma once

class SkjermFabrikk;
class SkjermKontekst;

// The participant list and form, with the main window's new and delete
// commands that belong to them, and the time registration overview.
void registrerDeltakerskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst);

class TskjDeltaker;

// Gives the participant form its journal page ("Loggføring").
void leggTilLoggside(TskjDeltaker &skjerm, SkjermKontekst &kontekst);
