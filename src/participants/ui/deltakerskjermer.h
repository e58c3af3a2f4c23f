#pragma once

class SkjermFabrikk;
struct SkjermKontekst;

// The participant screens: the participant list and form.
void registrerDeltakerskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst);
