#pragma once

#include "stilsamling.h"

#include <QSqlDatabase>
#include <QString>

// How LastStilsett filled the collection.
struct Stilsettlasting
{
    enum class Utfall {
        Lastet,        // the set's sheet
        Tomt,          // the set's sheet is empty: no named styles
        Ulesbart,      // the sheet cannot be read: the built-in sheet is used
        IngenSett,     // no set chosen, or none with that Id: the built-in sheet
        Databasefeil   // the collection is left as it was
    };
    Utfall utfall = Utfall::IngenSett;
    QString stilnavn;  // the set's name, when found
    QString melding;   // Norwegian, for Ulesbart and Databasefeil
};

// Fills `samling` from the style set `stilsettId` of d_Systemstiler (the
// company's set at start and when the company chooses another). The stored
// text is only read, never written back, whatever it holds.
Stilsettlasting LastStilsett(const QSqlDatabase &db, int stilsettId, Stilsamling &samling);
// The same for a sheet already read, e.g. by the style-set form.
Stilsettlasting LastStilsettFraTekst(const QString &stilverdi, Stilsamling &samling);
