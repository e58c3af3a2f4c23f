/*
 * Reads and writes the two spelling switches in QSettings under a key per user. A key with no
 * stored value gives the struct's default.
 */
#include "staveinnstillinger.h"

#include <QSettings>

namespace {

// Builds the key from the user name. For example, " Bruker/A " becomes
// "Stavekontroll/bruker_a/Automatisk". Case is folded, so names that differ only in case share
// their settings. An empty or blank name uses "_".
QString nokkel(const QString &bruker, const char *navn)
{
    // A user name may hold characters QSettings reads as groups.
    QString trygt = bruker.trimmed().toLower();
    trygt.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return QStringLiteral("Stavekontroll/%1/%2").arg(trygt.isEmpty() ? QStringLiteral("_") : trygt, QLatin1String(navn));
}

}

Staveinnstillinger Staveinnstillinger::les(const QSettings &innstillinger, const QString &bruker)
{
    Staveinnstillinger s;
    // The field's current value serves as the fallback, so a missing key gives true and false
    // respectively.
    s.automatisk = innstillinger.value(nokkel(bruker, "Automatisk"), s.automatisk).toBool();
    s.autokorriger = innstillinger.value(nokkel(bruker, "Autokorriger"), s.autokorriger).toBool();
    return s;
}

void Staveinnstillinger::skriv(QSettings &innstillinger, const QString &bruker) const
{
    innstillinger.setValue(nokkel(bruker, "Automatisk"), automatisk);
    innstillinger.setValue(nokkel(bruker, "Autokorriger"), autokorriger);
}
