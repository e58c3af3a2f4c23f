#include "deltakeropprettelse.h"

#include "contacts/deltakeroppretting.h"
#include "contacts/oppslagsporring.h"

QString Deltakeropprettelse::ikkeDeltakerBetingelse()
{
    return OppslagSporring::ikkeDeltaker();
}

int Deltakeropprettelse::opprett(const QSqlDatabase &db, const Valg &valg, QString *feil)
{
    // The contact register owns the writing; the contact form makes a
    // participant the same way.
    const DeltakerResultat r =
        OpprettDeltaker(db, NyDeltaker {valg.kontaktId, valg.eierId, valg.ansvarligId, valg.avdelingId, valg.idag});
    if (feil)
        *feil = r.feil;
    return r.deltakerId;
}
