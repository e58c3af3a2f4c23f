#pragma once

struct SkjermKontekst;

// Saves the edit in progress before a main-window command acts on the
// records (so a record being renamed is saved as it is). A failure is shown
// to the user and stops the command: false.
bool lagreVentende(SkjermKontekst &kontekst);
