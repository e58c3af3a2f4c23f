/*
 * Turns a screen's print command into a shown preview: save pending edits, build an Utskriftsplan
 * from a request filled with the context's user and today's date, then show either the plan's
 * stopping message or the preview.
 */
#include "skrivutskjema.h"

#include "tfrmpreview.h"

#include "documents/utskriftsplan.h"
#include "shell/skjermkontekst.h"

#include "access/tbrukerinfo.h"
#include "foundation/meldingstjeneste.h"

#include <QDate>

bool SkrivUtSkjema(SkjermKontekst &kontekst, const QString &skjemaNavn, qint64 radId, bool medTopptekst,
                   QWidget *forelder)
{
    // If saving the edit in progress fails, nothing is printed and false is returned.
    if (!kontekst.lagreVentende())
        return false;
    Utskriftsforesporsel foresporsel;
    foresporsel.skjemaNavn = skjemaNavn;
    foresporsel.radId = radId;
    foresporsel.medTopptekst = medTopptekst;
    foresporsel.brukerId = kontekst.bruker().Id;
    foresporsel.brukerNavn = kontekst.bruker().FulltNavn;
    foresporsel.idag = QDate::currentDate();
    const Utskriftsplan plan = Utskriftsplan::lag(kontekst.db(), foresporsel);
    if (!plan.kanVises()) {
        kontekst.meldingstjeneste().visMelding(*plan.stopp);
        return false;
    }
    TfrmPreview forhandsvisning(plan.side, plan.tittel, kontekst.meldingstjeneste(), forelder);
    forhandsvisning.plasserOver(forelder);
    forhandsvisning.exec();
    return true;
}

bool SkrivUtLoggforing(SkjermKontekst &kontekst, qint64 loggId, bool medTopptekst, QWidget *forelder)
{
    // A journal entry prints as the participant screen would, with the entry's Id as the current
    // row.
    return SkrivUtSkjema(kontekst, QStringLiteral("skjDeltaker"), loggId, medTopptekst, forelder);
}
