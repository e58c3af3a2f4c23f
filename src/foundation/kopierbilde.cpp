/*
 * Stores a chosen picture file in a picture folder under a name that does not clash with a
 * different picture. KopierBilde checks the source and the folder, then tries the names from
 * kandidat in turn. A taken name whose content sammeInnhold finds equal is reused, a taken name
 * with other content is skipped, and the first free name gets the copy. Every failure goes through
 * feil, which logs the text and returns it. The one-argument overload takes the folder from the
 * program record.
 */
#include "kopierbilde.h"

#include "privatfil.h"

#include "logfile.h"
#include "tprog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int MaksForsok = 1000;

bool sammeInnhold(const QString &a, const QString &b)
{
    QFile fa(a);
    QFile fb(b);
    // Sizes are compared first as a cheap check. A file that cannot be opened counts as different,
    // so the picture moves on to the next name.
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 Blokk = 64 * 1024;
    while (!fa.atEnd()) {
        // Equal sizes mean both files give the same number of blocks, so a block-by-block compare
        // covers the whole content.
        if (fa.read(Blokk) != fb.read(Blokk))
            return false;
    }
    return fb.atEnd();
}

// "navn.jpg", "navn (2).jpg", "navn (3).jpg" ...
QString kandidat(const QFileInfo &kilde, int nummer)
{
    // Try 1 is the source's own name, unchanged.
    if (nummer == 1)
        return kilde.fileName();
    const QString endelse = kilde.completeSuffix();
    // baseName stops at the first dot and completeSuffix keeps the rest, so "bilde.ny.jpg" with
    // nummer 2 gives "bilde (2).ny.jpg".
    const QString stamme = kilde.baseName() + QStringLiteral(" (") + QString::number(nummer) + QLatin1Char(')');
    return endelse.isEmpty() ? stamme : stamme + QLatin1Char('.') + endelse;
}

LagretBilde feil(const QString &tekst)
{
    SkrivLogg(QStringLiteral("!MELDING! - ") + tekst, 1);
    return LagretBilde {QString(), tekst};
}

} // namespace

LagretBilde KopierBilde(const QString &kilde, const QString &bildemappe)
{
    // A blank path returns an empty filnavn and an empty feil: ok() is true and nothing was
    // stored.
    if (kilde.trimmed().isEmpty())
        return {};
    const QFileInfo kildeInfo(kilde);
    if (!kildeInfo.isFile())
        return feil(QStringLiteral("Finner ikke bildet «") + kilde + QStringLiteral("»."));
    if (bildemappe.isEmpty())
        return feil(QStringLiteral("Bildemappen er ikke satt opp."));

    QDir mappe(bildemappe);
    if (!mappe.exists() && !Privatfil::lagMappe(bildemappe))
        return feil(QStringLiteral("Kunne ikke opprette bildemappen «") + bildemappe + QStringLiteral("»."));

    // A picture chosen from the folder itself is already stored.
    if (QFileInfo(mappe.absolutePath()).canonicalFilePath() == QFileInfo(kildeInfo.absolutePath()).canonicalFilePath())
        return LagretBilde {kildeInfo.fileName(), QString()};

    // At most MaksForsok (1000) names are tried before giving up.
    for (int nummer = 1; nummer <= MaksForsok; ++nummer) {
        const QString navn = kandidat(kildeInfo, nummer);
        const QString maal = mappe.filePath(navn);
        if (QFileInfo::exists(maal)) {
            if (sammeInnhold(kildeInfo.absoluteFilePath(), maal))
                return LagretBilde {navn, QString()};
            continue;
        }
        // QFile::copy never overwrites, and removes its partial copy on failure.
        if (QFile::copy(kildeInfo.absoluteFilePath(), maal))
            return LagretBilde {navn, QString()};
        // A copy failure ends the search at once instead of trying the next name.
        return feil(QStringLiteral("Kunne ikke kopiere bildet «") + kildeInfo.fileName()
                    + QStringLiteral("» til bildemappen «") + bildemappe + QStringLiteral("»."));
    }
    return feil(QStringLiteral("Fant ikke et ledig filnavn for bildet «") + kildeInfo.fileName()
                + QStringLiteral("» i bildemappen."));
}

LagretBilde KopierBilde(const QString &kilde)
{
    QString mappe = prog().Bildemappe;
    // When neither folder is set, mappe stays empty and KopierBilde reports that the picture
    // folder is not set up.
    if (mappe.isEmpty() && !prog().DataMappe.isEmpty())
        mappe = prog().DataMappe + QStringLiteral("Bilder/");
    return KopierBilde(kilde, mappe);
}
