#pragma once

#include <QSqlDatabase>
#include <QString>

// Contact groups (d_Grupper) and their memberships (d_KontaktGruppe). A
// member counts while neither the membership nor the contact is in the
// recycle bin.
namespace Kontaktgrupper {

// The condition that a membership counts, over the aliases kg (membership)
// and k (contact, joined on kg.KontaktId).
QString levendeMedlemSql();

// The number of members that count.
int antallMedlemmer(const QSqlDatabase &db, int gruppeId);

// A group named "<Ny>": its Id, or 0 with *feil.
int opprett(const QSqlDatabase &db, QString *feil = nullptr);

// A membership of the contact in the group (also when it is already a
// member: the group screen allows a person twice). Its Id, or 0 with *feil.
int leggTilMedlem(const QSqlDatabase &db, int gruppeId, int kontaktId, QString *feil = nullptr);

}
