#pragma once

#include "loggeier.h"

#include "foundation/sqlparametre.h"

#include <QString>
#include <QVariantMap>

class Sporring;

// The journal list of a participant or a contact: the entries not deleted,
// newest first, with the computed Vedlegg (the entry has an attachment
// link). The note itself is never part of the list; it is read one entry at
// a time by Loggnotat, which keeps locked entries to their owner.
//
// Participant: DeltakerId = the participant, or KontaktId = its person.
// Contact: KontaktId = the person, or FirmaId = the organisation.
// Columns: Id, Dato (and DatoReg, the same time), Oppgave, Vedlegg, Flagg, Privat, Retning, TypeId,
// Type, Tittel, BrukerId, Bruker (the owner's full name; on the contact
// journal the short user name), ErSkjema, Utfort, PersonId, Person (the
// entry's person of an organisation: "Fornavn Etternavn"), ForbrukTimer,
// ForbrukMinutt, ReiseTimer, ReiseMinutt, ReiseKM.
namespace Loggliste {

QString sql(const Loggeier &eier);
SqlParametre parametre(const Loggeier &eier);
QVariantMap verdier(const Loggeier &eier);
// The text of an entry type (TypeId) and a direction (Retning).
QString typetekst(int typeId);
QString retningstekst(int retning);

// Points the query at the owner's list and reads it. A failure is written
// to the log and shows no message: the page is left as far as it got.
bool friskOpp(Sporring &liste, const Loggeier &eier);

}
