#pragma once

#include <QString>
#include <QVariantMap>

class TilgangsRegler;

// The memberships (d_KontaktGruppe) the two sides show: the group screen's
// members, and the groups on the contact form's "Grupper" page. Memberships
// in the recycle bin are left out on both; the members of a contact in the
// recycle bin and the groups in it are left out too.
namespace Gruppemedlemskap {

// Id, KontaktId, Kontakt (KontaktNavn), Merknad; by name. Only the members
// the user may see, by the contact list's rule.
QString medlemmerSql(const TilgangsRegler &regler);
QVariantMap medlemmerParametre(int gruppeId);

// Id, GruppeId, Gruppe (trimmed), Merknad; by group name.
QString grupperSql();
QVariantMap grupperParametre(int kontaktId);

}
