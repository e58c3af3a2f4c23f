/*
 * Turns rows read from the source database into text and values for the target during conversion.
 * SqlVerdier walks a record's fields in order, asks verdiTekst for each field's SQL literal by its
 * meta type, and joins the results. KopierFelt copies values by field name from one record into
 * another.
 */
#include "konverteringsrutiner.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSqlField>
#include <QTime>

namespace {

QString sitert(const QString &verdi)
{
    // The text is trimmed before quotes are doubled, so "O'Brien " becomes 'O''Brien'.
    QString tekst = verdi.trimmed();
    tekst.replace(QLatin1Char('\''), QStringLiteral("''"));
    // CR LF and lone CR are first turned into LF, so each break, in whatever form, ends up as
    // exactly one CR LF pair and never two.
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    tekst.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // For example, "a\r\nb" becomes 'a'||ASCII_CHAR(13)||ASCII_CHAR(10)||'b'.
    tekst.replace(QLatin1Char('\n'), QStringLiteral("'||ASCII_CHAR(13)||ASCII_CHAR(10)||'"));
    return QLatin1Char('\'') + tekst + QLatin1Char('\'');
}

// nullopt for a field that is left out.
std::optional<QString> verdiTekst(const QSqlField &felt)
{
    // The switch goes by the field's declared type. Each branch checks for null on its own, so a
    // null value of any handled type gives null.
    const int type = felt.metaType().id();
    const QVariant v = felt.value();
    switch (type) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return v.isNull() ? QStringLiteral("null") : sitert(v.toString());
    case QMetaType::QDate:
        return v.isNull() ? QStringLiteral("null") : sitert(v.toDate().toString(Qt::ISODate));
    case QMetaType::QTime:
        return v.isNull() ? QStringLiteral("null") : sitert(v.toTime().toString(QStringLiteral("HH:mm:ss")));
    case QMetaType::QDateTime:
        return v.isNull() ? QStringLiteral("null")
                          : sitert(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return v.isNull() ? QStringLiteral("null") : v.toString();
    case QMetaType::Bool:
        return v.isNull() ? QStringLiteral("null") : (v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    case QMetaType::Double:
    case QMetaType::Float:
        return v.isNull() ? QStringLiteral("null")
                          : QLocale::c().toString(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    default:
        return std::nullopt;
    }
}

} // namespace

QString SqlVerdier(const QSqlRecord &rad)
{
    QStringList verdier;
    for (int i = 0; i < rad.count(); ++i)
        if (const auto tekst = verdiTekst(rad.field(i)))
            verdier << *tekst;
    return verdier.join(QStringLiteral(", "));
}

bool KopierFelt(const QSqlRecord &kilde, QSqlRecord &mal, int start)
{
    bool kopiert = false;
    // A negative start counts as 0.
    for (int i = qMax(0, start); i < kilde.count(); ++i) {
        const int j = mal.indexOf(kilde.fieldName(i));
        // Source fields with no match in mal are skipped. The result is true as soon as one value
        // is set, even if that value did not change.
        if (j < 0)
            continue;
        mal.setValue(j, kilde.value(i));
        kopiert = true;
    }
    return kopiert;
}
