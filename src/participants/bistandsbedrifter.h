#pragma once

#include "shell/redigerbarmodell.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The assisting companies of an agreement (d_DeltakerBistand): which
// organisation helps, its contact person and responsible contact, active or not.
namespace Bistandsbedrifter {

// The rows of one agreement with the company's name as "Bedrift" and the
// contact person's and the responsible's names as "Kontaktperson" and
// "AnsvarligNavn"; binds :avtale.
QString listeSql();
QVariantMap listeParametre(int avtaleId);

// The grid of the agreement page: "Ekstern bedrift" (the company's name,
// which opens the company), "Kontaktperson" and "Ansvarlig" (contacts
// chosen through the lookup, shown by name) and "Aktiv" as a check box.
// An edit waits in the model's dataset like every grid's; rows are
// deleted outright.
enum Kolonne { EksternBedrift = 0, Kontaktperson, Ansvarlig, Aktiv };
QList<RedigerbarKolonne> kolonner();
Datasettbeskrivelse datasettbeskrivelse();
RedigerbarModell *lagModell(const QString &forbindelse, QObject *parent = nullptr);
// Reads the agreement's rows, with the names the two contact columns show.
bool les(RedigerbarModell &modell, int avtaleId);
// The values of a new row: the company for the participant's agreement, active.
QVariantMap nyRad(int deltakerId, int avtaleId, int bedriftId);
// Shows `navn` for contact `id` in a contact column (after a lookup chose it).
void visNavn(RedigerbarModell &modell, Kolonne kolonne, int id, const QString &navn);

// Adds the company as active for the participant's agreement; the new row's id or -1.
int leggTil(const QSqlDatabase &db, int deltakerId, int avtaleId, int bedriftId, QString *feil = nullptr);
// Removes the row for good (a link, not a record of its own).
bool slett(const QSqlDatabase &db, int id, QString *feil = nullptr);
// Sets KontaktId, AnsvarligId or Aktiv; any other column is refused.
bool sett(const QSqlDatabase &db, int id, const QString &kolonne, const QVariant &verdi, QString *feil = nullptr);

}
