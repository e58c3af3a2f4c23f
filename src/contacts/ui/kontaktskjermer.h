#pragma once

class SkjermFabrikk;
class SkjermKontekst;

// The contact screens (list, form, group list and form) with the main
// window's new and delete commands that belong to them.
void registrerKontaktskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst);
