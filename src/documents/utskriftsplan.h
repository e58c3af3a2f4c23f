#pragma once

#include "dokument.h"
#include "utskriftsforesporsel.h"

#include "foundation/meldingstjeneste.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// What a print comes to, decided before any window is made: either the
// message that stops it, or the page to show, merged and ready for screen,
// printer and PDF writer.
struct Utskriftsplan
{
    // Set when the print stops; nothing is shown then.
    std::optional<Melding> stopp;
    // The content merged into its header template (or the page without
    // header), in the orientation of this print's content.
    Dokument side;
    // The entry's or template's title.
    QString tittel;

    bool kanVises() const { return !stopp.has_value(); }

    // Reads the row the request names and decides. A private entry of another
    // user, no row, an unknown screen and a document the program cannot read
    // stop the print with their message; nothing is written.
    static Utskriftsplan lag(const QSqlDatabase &db, const Utskriftsforesporsel &foresporsel);
};
