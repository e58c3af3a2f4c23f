/*
 * Masks secret values in a text with one regular expression over all its matches. Group 1 (a
 * secret-like key, any word suffix, then "=", ":" or " to ") is copied unchanged, and group 2, the
 * value, is replaced by four stars. The quote style of the value is kept: Passord='a''b' becomes
 * Passord='****'.
 */
#include "secretmask.h"

#include <QRegularExpression>

QString maskerHemmeligheter(const QString &text)
{
    // A key naming a secret, an assignment sign, then a quoted or bare value.
    static const QRegularExpression re(
        QStringLiteral(R"(((?:passord|password|passwd|pwd|pass|secret|hemmelig)\w*\s*(?:=|:|\s+to\s+)\s*)('(?:[^']|'')*'|"[^"]*"|[^\s,;&)]+))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QString out;
    out.reserve(text.size());
    qsizetype last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        // Copies the text since the last match, key and sign included, up to the start of the
        // value.
        out += QStringView(text).mid(last, m.capturedStart(2) - last);
        const QString value = m.captured(2);
        if (value.startsWith(QLatin1Char('\'')))
            out += QStringLiteral("'****'");
        else if (value.startsWith(QLatin1Char('"')))
            out += QStringLiteral("\"****\"");
        else
            out += QStringLiteral("****");
        last = m.capturedEnd(2);
    }
    // The tail after the last match, or the whole text when nothing matched.
    out += QStringView(text).mid(last);
    return out;
}
