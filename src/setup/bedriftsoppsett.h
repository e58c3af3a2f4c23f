#pragma once

#include "database/datasettbeskrivelse.h"
#include "foundation/decimal4.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <utility>

class Datasett;
struct TBrukerInfo;
struct TProg;

// The company's own row (d_Bedrift) as the company screen edits it, and
// what a change there does to the running program at once.
namespace Bedriftsoppsett {

inline const QString ManglerNokkel = QStringLiteral(
    "E-postpassordet kan ikke lagres: installasjonsfilen har ingen nøkkel for det ([Epost] Nokkel). "
    "Kjør «tiltak-admin init» eller be den som drifter installasjonen legge den inn.");
inline const QString KanIkkeApne = QStringLiteral(
    "E-postpassordet kan ikke leses med nøkkelen i installasjonsfilen. Skriv det inn på nytt.");

// The columns of the row the company screen edits.
Datasettbeskrivelse datasettbeskrivelse();

// The standard font size chosen: a size that is not a whole number counts as 10.
Decimal4 skriftStorrelse(const QString &valgt);

// The mail password key of the installation file beside the running
// program's settings file; empty when there is none.
QString epostNokkel(const TProg &prog);

// The style sets offered (d_Systemstiler), Id and name, in the order they
// were made; empty (logged) on failure.
QList<std::pair<int, QString>> stilsett(const QSqlDatabase &db);

// Puts the sealed form of a mail password typed into the row (pending like
// any edit). An empty text keeps the stored password. Without a valid key
// nothing is put and the Norwegian reason is returned.
QString settEpostpassord(Datasett &bedrift, const QString &klar, const QString &nokkel);

// The clear mail password of the row (sealed, or plain from an older
// version); nothing when a sealed value cannot be opened.
std::optional<QString> epostpassord(const Datasett &bedrift, const QString &nokkel);

// The mail settings of the row into the logged-in user's record, where the
// program's mail reads them.
void epostTilBruker(const Datasett &bedrift, const QString &nokkel, TBrukerInfo &bruker);
// The standard font into the user's record.
void skriftTilBruker(const Datasett &bedrift, TBrukerInfo &bruker);
// The inactivity logout into the program settings (the heartbeat takes
// them at its next beat).
void inaktivTilProgram(const Datasett &bedrift, TProg &prog);

}
