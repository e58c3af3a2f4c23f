#pragma once

#include <QString>

// How a contact is named wherever it is listed: "Etternavn, Fornavn" for a
// person, the name alone for an organisation (and for a person without a
// first name). Parts are trimmed.
QString KontaktNavn(bool person, const QString &fornavn, const QString &etternavn);

// The same name as an SQL expression over the contact table's alias ("k";
// empty for unqualified columns), for lists that read it in their query.
QString KontaktNavnSql(const QString &alias);

// "Fornavn Etternavn", the order a staff member or a contact person is
// named in beside an agreement or as responsible; trimmed, and the last name
// alone when there is no first name. An SQL expression over the alias.
QString KontaktFulltNavnSql(const QString &alias);
