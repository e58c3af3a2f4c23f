#pragma once

class SkjermFabrikk;
class SkjermKontekst;

// The access-group list and form, with the main window's new and delete
// commands that belong to them.
void registrerTilgangsskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst);
