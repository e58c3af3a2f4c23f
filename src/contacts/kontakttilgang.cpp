#include "kontakttilgang.h"

#include "foundation/logfile.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <limits>

namespace {

const QString Modul = QStringLiteral("VKO");
// A contact without an owner counts as owned by nobody.
constexpr int IngenEier = -3;

QString liste(QList<int> verdier)
{
    std::sort(verdier.begin(), verdier.end());
    QStringList tekst;
    for (int v : std::as_const(verdier))
        tekst << QString::number(v);
    return tekst.join(QLatin1Char(','));
}

}

namespace KontaktTilgang {

QString betingelse(const TilgangsRegler &regler, const QString &eierKolonne)
{
    static const QRegularExpression navn(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!navn.match(eierKolonne).hasMatch()) {
        SkrivLogg(QStringLiteral("!PROGRAMFEIL! - Ugyldig kolonnenavn i tilgangsbetingelse"), 0);
        return QStringLiteral("1=0");
    }

    // The owners whose answer may differ from the common one: those the
    // rules name (with "own" as the user's person), the user's person, and
    // the special values an owner column may hold.
    QSet<int> kandidater {-1, -2, IngenEier, regler.brukerKontaktId()};
    for (const TTilgang &r : regler.regler()) {
        kandidater.insert(r.Eier);
        if (r.Eier == -2)
            kandidater.insert(regler.brukerKontaktId());
    }
    // An owner no rule names and no special value can be.
    int vanlig = std::numeric_limits<int>::min();
    while (kandidater.contains(vanlig))
        ++vanlig;
    const bool vanligSvar = regler.harTilgang(Modul, -2, vanlig);

    QList<int> unntak;
    for (int eier : std::as_const(kandidater)) {
        if (regler.harTilgang(Modul, -2, eier) != vanligSvar)
            unntak.append(eier);
    }

    const QString eier = QStringLiteral("COALESCE(") + eierKolonne + QStringLiteral(", -3)");
    if (vanligSvar)
        return unntak.isEmpty() ? QString() : eier + QStringLiteral(" NOT IN (") + liste(unntak) + QLatin1Char(')');
    return unntak.isEmpty() ? QStringLiteral("1=0") : eier + QStringLiteral(" IN (") + liste(unntak) + QLatin1Char(')');
}

}
