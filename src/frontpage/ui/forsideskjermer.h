#pragma once

class SkjermFabrikk;
class SkjermKontekst;

// The front page ("skjForside") in the screen catalogue.
void registrerForsideskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst);
