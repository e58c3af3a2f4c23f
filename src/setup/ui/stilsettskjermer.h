#pragma once

class SkjermFabrikk;
class SkjermKontekst;

// The style-set list and form, and their new and delete commands.
void registrerStilsettskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst);
