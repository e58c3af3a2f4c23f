#pragma once

class SkjermFabrikk;
class SkjermKontekst;

// The users list and form with the main window's new and delete commands
// for users.
void registrerBrukerskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst);
