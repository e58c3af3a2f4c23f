#include "kontaktbilde.h"

#include <QDir>
#include <QFileInfo>

// Joins the trimmed stored name onto the picture folder and returns the path only when it names an
// existing regular file; an empty name or folder gives an empty result.
QString KontaktBildeSti(const QString &bildemappe, const QString &lagretNavn)
{
    const QString navn = lagretNavn.trimmed();
    if (navn.isEmpty() || bildemappe.isEmpty())
        return {};
    if (navn.contains(QLatin1Char('/')) || navn.contains(QLatin1Char('\\')) || navn == QLatin1String("..")
        || navn == QLatin1String("."))
        return {};
    const QString sti = QDir(bildemappe).filePath(navn);
    return QFileInfo(sti).isFile() ? sti : QString();
}
