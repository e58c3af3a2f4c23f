/*
 * Picks the form's record when that form is in front with a positive id, else the list's positive
 * id, else 0.
 */
#include "kommandopost.h"

#include "skjemanavigator.h"

int kommandoPost(const Skjemanavigator &navigator, const Skjerm *form, int formId, int listeId)
{
    if (form && navigator.aktivtSkjema() == form && formId > 0)
        return formId;
    return listeId > 0 ? listeId : 0;
}
