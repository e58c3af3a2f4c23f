#pragma once

#include <QString>

class Datasett;
struct DatasettFelt;

// The field-level change record of a pending edit, written to the log when
// the log level is exactly 4:
//   Tabell D_KONTAKT(12) endret:
//      - Mobil endret fra <blank> til 900 00 000
class Endringslogg
{
public:
    // Empty when the dataset is not being edited.
    static QString tekst(const Datasett &datasett);

    // "ukjent" without an id field, "ny" for an insert, else the id.
    static QString radId(const Datasett &datasett);
    // The old and new texts of one field as the record shows them; empty
    // texts for a large object that was not changed.
    static QString gammelTekst(const DatasettFelt &felt);
    static QString nyTekst(const DatasettFelt &felt);
    // Whether the field gets a line of its own.
    static bool harLinje(const DatasettFelt &felt);

    static constexpr int MaksLengde = 30;
};
