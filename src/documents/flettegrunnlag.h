#pragma once

#include "fletterad.h"

#include <QDate>
#include <QString>

class Dokument;

// What one merge works from, handed to each merge call: nothing of it is kept
// between merges.
struct Flettegrunnlag
{
    // The merge statement's row; empty when it found nothing.
    Fletterad rad;
    // FulltNavn of the logged-in user, for "BRUKER".
    QString brukerNavn;
    // Today, for "Dato".
    QDate idag;
    // The content the preview puts at "Innhold"; none leaves it out.
    const Dokument *innhold = nullptr;
};
