/*
 * Valid when Identitetsnummer finds any check rule that the text passes.
 */
#include "personnummer.h"

#include "identitetsnummer.h"

bool SjekkPersonNr(const QString &tekst)
{
    return Identitetsnummer::kontrollregel(tekst) != Identitetsnummer::Regel::Ingen;
}
