#pragma once

#include "foundation/postregister.h"

#include <QList>
#include <QString>

// What a typed postal code does to a contact.
struct PostnummerUtfall
{
    // Store postNr (false: the stored code stays).
    bool lagre = false;
    QString postNr;
    // What the field shows afterwards.
    QString visning;
    // Several places matched: the user picks one of these.
    QList<Poststed> kandidater;
};

// One match stores its code and shows "0150 OSLO"; an unknown four-digit
// code stores the digits and shows "9999 <Ukjent>"; an empty text clears
// the code. A text that matches several places keeps the stored code (it
// used to be wiped) and offers the places; one that matches nothing keeps
// it too.
PostnummerUtfall VurderPostnummer(const Postregister &register_, const QString &tekst, const QString &lagret);

// The field's text for a stored code: "0150 OSLO", "9999 <Ukjent>", or "".
QString VisPostnummer(const Postregister &register_, const QString &lagret);

// The text of a place offered when several match: "0150 OSLO".
QString PoststedTekst(const Poststed &sted);
