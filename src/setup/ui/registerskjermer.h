#pragma once

#include "oppsettkommando.h"

class SkjermFabrikk;
class SkjermKontekst;

// The register screens of the setup: departments ("VAD", "SAD"), schemes
// ("VOT", "SOT") and the company screen ("OBE"), with the main window's
// new and delete commands of departments and schemes.
void registrerRegisterskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst);

// The new and delete commands of schemes and of departments.
Oppsettkommando ordningskommando();
Oppsettkommando avdelingskommando();
