#include "loggregler.h"

#include <algorithm>

namespace Loggregler {

bool sperret(const Post &post, int brukerId)
{
    return post.privat && post.brukerId != brukerId;
}

bool kanKopiere(const Post &post, int brukerId)
{
    return !sperret(post, brukerId);
}

bool kanLase(const Post &post, int brukerId)
{
    return brukerId != 0 && post.brukerId == brukerId;
}

bool kanSlette(const QList<Post> &poster, int brukerId, int tilgang)
{
    if (poster.isEmpty())
        return false;
    if (tilgang == LederTilgang)
        return true;
    return std::all_of(poster.cbegin(), poster.cend(), [brukerId](const Post &p) { return p.brukerId == brukerId; });
}

}
