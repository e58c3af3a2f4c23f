#pragma once

#include <QSqlDatabase>
#include <QString>

// The style sets of d_Systemstiler as the style-set screens and commands
// need them. A set's sheet (Stilverdi) is never written here: the content of
// a set comes with the shipped data or another program, and only its name is
// edited.
namespace Stilsettregister {

inline const QString NyttNavn = QStringLiteral("< ny >");
inline const QString IBrukTekst = QStringLiteral("Stilsettet er i bruk og kan ikke slettes.");

// The list's query ("<hvor>" takes the condition), in the order sets were made.
QString grunnSql();

// "Nytt stilsett": a set named "< ny >" with an empty sheet (Systemstil 0).
// Its Id, or 0 with a Norwegian reason in *feil.
int nytt(const QSqlDatabase &db, QString *feil);

enum class Sletting { Slettet, IBruk, Mangler, Feil };
// "Slett stilsett": the company's set stays (IBruk): the company would be
// left pointing at nothing. Checked and deleted in one transaction.
Sletting slett(const QSqlDatabase &db, int id, QString *feil);

// The company's set (d_Bedrift.AktivtStilsett), 0 when none or on failure.
int bedriftensStilsett(const QSqlDatabase &db);

}
