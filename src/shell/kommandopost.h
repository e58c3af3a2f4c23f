#pragma once

class Skjemanavigator;
class Skjerm;

// The record a main-window delete command acts on: the one the form shows
// while the form is the screen in front, else the list's current row.
// 0 when there is none.
int kommandoPost(const Skjemanavigator &navigator, const Skjerm *form, int formId, int listeId);
