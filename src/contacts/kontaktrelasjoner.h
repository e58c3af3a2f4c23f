#pragma once

#include <QString>
#include <QVariantMap>

// The contact form's "Relasjoner" page (d_KontaktRelasjon): the people
// related to the contact, those in the recycle bin left out, in the order
// they were added.
namespace Kontaktrelasjoner {

QString sql();
QVariantMap parametre(int kontaktId);

}
