#pragma once

#include <functional>

class SkjermFabrikk;
class SkjermKontekst;

// The contact screens (list, form, group list and form) with the main
// window's new and delete commands that belong to them.
void registrerKontaktskjermer(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst);

class TskjKontakt;

// The same, with `utvid` run on the contact form when it is made (the
// catalogue adds the pages of later folders, such as the journal, this way).
void registrerKontaktskjermerMed(SkjermFabrikk &fabrikk, SkjermKontekst &kontekst,
                                 std::function<void(TskjKontakt &skjerm)> utvid);
