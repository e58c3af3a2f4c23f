#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// What a user may do with journal entries. A locked entry (Privat) shows
// its row to everyone but its text and attachments only to its owner;
// only the owner locks or unlocks an entry; a locked entry of another user
// cannot be copied; an entry is deleted by its owner, or by a user with
// access level 4, and of several selected entries either all or none.
namespace Loggregler {

inline constexpr int LederTilgang = 4;

struct Post
{
    int id = 0;
    int brukerId = 0;
    bool privat = false;
};

// Text and attachments are hidden from this user.
bool sperret(const Post &post, int brukerId);
bool kanKopiere(const Post &post, int brukerId);
bool kanLase(const Post &post, int brukerId);
// Every one of the entries (none: false).
bool kanSlette(const QList<Post> &poster, int brukerId, int tilgang);

// The time spent and travel of an entry: hours and KM not negative,
// minutes 0 to 59. An empty value clears the cell. "" and the value to
// store in *lagres, or the message.
enum class Tidsfelt { Timer, Minutter, Km };
QString sjekkTid(Tidsfelt felt, const QVariant &verdi, QVariant *lagres);

inline const QString SperretMelding =
    QStringLiteral("ADVARSEL! VALGT LOGGFØRING ER SPERRET FOR INNSYN FOR ANDRE ENN  EIER.");
inline const QString LaseMelding = QStringLiteral(
    "Advarsel! Du er ikke registrert som eier av denne loggføringen. Vennligst endre eier før du forsøke låse.");
inline const QString KopiMelding =
    QStringLiteral("Advarsel! Det er ikke mulig å kopiere låste loggføringer man ikke eier!");
inline const QString SletteMelding = QStringLiteral("Du kan ikke slette loggføringer du ikke står som eier av!");

}
