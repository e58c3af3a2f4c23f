#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// The assisting companies of an agreement (d_DeltakerBistand): which
// organisation helps, its contact person and responsible contact, active or not.
namespace Bistandsbedrifter {

// The rows of one agreement with the company's name as "Bedrift"; binds :avtale.
QString listeSql();
QVariantMap listeParametre(int avtaleId);

// Adds the company as active for the participant's agreement; the new row's id or -1.
int leggTil(const QSqlDatabase &db, int deltakerId, int avtaleId, int bedriftId, QString *feil = nullptr);
// Removes the row for good (a link, not a record of its own).
bool slett(const QSqlDatabase &db, int id, QString *feil = nullptr);
// Sets KontaktId, AnsvarligId or Aktiv; any other column is refused.
bool sett(const QSqlDatabase &db, int id, const QString &kolonne, const QVariant &verdi, QString *feil = nullptr);

}
