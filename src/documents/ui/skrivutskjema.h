#pragma once

#include <QString>

class QWidget;
class SkjermKontekst;

// The print command of the screens. Saves the edit in progress, decides what
// to print (Utskriftsplan) and shows it in the preview "Forhåndsvisning",
// modally, over the window of `forelder`. A guard's message (private entry
// of another user, no row, no template, a screen that prints nothing) is
// shown instead, before any window is made. True when the preview was shown.
//
// `skjemaNavn` is the screen shown ("skjDeltaker" ...), `radId` the current
// row of the query it prints from (0 or less: no rows).
bool SkrivUtSkjema(SkjermKontekst &kontekst, const QString &skjemaNavn, qint64 radId, bool medTopptekst,
                   QWidget *forelder = nullptr);

// A journal entry (d_Logg.Id) from the participant screen's journal page.
bool SkrivUtLoggforing(SkjermKontekst &kontekst, qint64 loggId, bool medTopptekst, QWidget *forelder = nullptr);
