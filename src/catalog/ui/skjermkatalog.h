#pragma once

class SkjermFabrikk;
class SkjermKontekst;

// Every screen of the program by its screen name ("skjTilgangsstyring"),
// with the main window's new and delete commands that belong to them.
// Screens not listed here are not built yet; the main window keeps their
// menu entries disabled.
void registrerSkjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst);
