#pragma once

class SkjermFabrikk;
class SkjermKontekst;

// The evaluation list and its setup form.
void registrerEvalueringsskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst);
