/*
 * Builds an IN condition from integer ids after checking the column name against an identifier
 * pattern; a failed check and an empty list both give the never-true "1=0".
 */
#include "idbetingelse.h"

#include "foundation/logfile.h"

#include <QRegularExpression>

namespace IdBetingelse {

QString iListe(const QString &kolonne, const QList<int> &ids)
{
    // Allows "Id" or "d.Id" but not quotes, blanks or expressions, since the name is pasted into
    // the text as it stands.
    static const QRegularExpression navn(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!navn.match(kolonne).hasMatch()) {
        SkrivLogg(QStringLiteral("!PROGRAMFEIL! - Ugyldig kolonnenavn i id-betingelse"), 0);
        return QStringLiteral("1=0");
    }
    if (ids.isEmpty())
        return QStringLiteral("1=0");

    QString tekst = kolonne + QStringLiteral(" IN (");
    // About seven characters per id are reserved up front, so the string rarely grows during the
    // loop.
    tekst.reserve(tekst.size() + ids.size() * 7);
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i > 0)
            tekst += QLatin1Char(',');
        tekst += QString::number(ids[i]);
    }
    tekst += QLatin1Char(')');
    return tekst;
}

}
