#pragma once

#include "flettefelt.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

class QTextCursor;
class Stilsamling;

// One row of a template editor's field list: a merge field of the
// template's data source as the catalogue (s_FletteFelt) describes it.
struct Malfelt
{
    QString flettenavn;
    QString beskrivelse;
    int feltstorrelse = 0;
};

// The field list of the template editors and what a row of it inserts.
namespace Malfelter {

inline const QString TomTekst = QStringLiteral("ingen flettefelt tilgjengelig");
inline const QString Feltstil = QStringLiteral("vtFlettefelt");

// The fields of the data source, ordered by FletteNavn; none for a data
// source without fields (or 0). A failing read gives none and *feil.
QList<Malfelt> hent(const QSqlDatabase &db, int dataId, QString *feil = nullptr);

// The merge field a row inserts: "Fritekst" (or "FRITEKST") a free-text
// field ("FRITEKST", "...", no limit), "InnloggetBruker" (or "BRUKER") the
// user's name ("BRUKER",
// "Innlogget bruker", no limit), any other its own name as name and display
// text with its size as the limit.
Flettefelt flettefelt(const Malfelt &felt);

// Inserts the row's field at the cursor and gives the paragraph the style
// "vtFlettefelt" of `stiler`.
Flettefelt settInn(QTextCursor &markor, const Malfelt &felt, const Stilsamling &stiler);

}
