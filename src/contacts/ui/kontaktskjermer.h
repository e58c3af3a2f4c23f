#pragma once

class SkjermFabrikk;
struct SkjermKontekst;

// The contact screens: the contact list.
void registrerKontaktskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst);
