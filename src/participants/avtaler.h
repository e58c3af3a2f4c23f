#pragma once

#include "ttiltakinfo.h"

#include "database/datasettbeskrivelse.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// Creating, copying from and deleting a participant's agreements (d_Avtale).
namespace Avtaler {

// A copy field: the column and the caption of its check box.
struct Kopifelt
{
    QString kolonne;
    QString tekst;
};
// The fourteen fields a new agreement may copy from an earlier one, in the
// order the copy list is built.
const QList<Kopifelt> &kopifelter();

// The participant has at least one agreement that is not deleted.
bool harAvtaler(const QSqlDatabase &db, int deltakerId);

// The agreements a copy may come from: not deleted and with a scheme, as
// (agreement id, scheme name), newest first.
QList<std::pair<int, QString>> kopikilder(const QSqlDatabase &db, int deltakerId);

// The copy list: the ticked columns (of kopifelter) with the values of the
// chosen agreement, in kopifelter's order. Nullopt when it cannot be read.
std::optional<QList<TTiltakInfo>> kopiliste(const QSqlDatabase &db, int avtaleId, const QStringList &avkryssede);

// A new agreement starting `dag` (salary from the same day, no department,
// open end), with the copied fields set. The id, or nullopt with *feil.
// A copy field outside kopifelter is refused.
std::optional<int> opprett(const QSqlDatabase &db, int deltakerId, const QDate &dag, const QList<TTiltakInfo> &kopi,
                           QString *feil = nullptr);

// The message for a period whose end lies before its start; empty when the
// period is sound (either date may be empty).
QString periodefeil(const QDate &fra, const QDate &til);

// Moves the agreement to the recycle bin: named by its scheme's code, from
// "Tiltak på " + the participant's name. Its assisting companies and
// history stay. False when it failed (the user has been told).
bool slett(const QString &forbindelse, int avtaleId, const QString &deltakerNavn, const QString &slettetAv,
           const QDate &dag);
// The columns slett() reads and marks.
Datasettbeskrivelse slettedatasett();

}
