#pragma once

class SkjermFabrikk;
class SkjermKontekst;

// The task list and form, and the main window's commands for tasks.
void registrerOppgaveskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst);
