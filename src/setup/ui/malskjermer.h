#pragma once

class SkjermFabrikk;
class SkjermKontekst;

// The template screens: document templates ("VDM", "SDM"), text templates
// ("VTM", "STM") and system templates ("SSM"), with their new and delete
// commands.
void registrerMalskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst);
