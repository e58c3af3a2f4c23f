#pragma once

#include "bokmerke.h"

#include <QList>
#include <QSqlDatabase>

#include <optional>

// A user's bookmarks in d_Bokmerker. Every value is bound; a bookmark is
// opened through the navigator like any other code, so the access check and
// the code rules apply to it as well.
namespace Bokmerker {

// The user's bookmarks in the order they were made; nullopt on a database
// error (logged).
std::optional<QList<Bokmerke>> les(const QSqlDatabase &db, int brukerId);

// Adds the bookmark unless the user already has one with this code. False
// only on a database error (logged).
bool leggTil(const QSqlDatabase &db, int brukerId, const Bokmerke &bokmerke);

// Removes the user's bookmarks with this code; other users' rows stay.
bool fjern(const QSqlDatabase &db, int brukerId, const QString &kode);

// The button caption: a title longer than 30 characters is cut to its first
// 20 followed by "..."; the full title is the hint.
QString knappetekst(const QString &tittel);

}
