/*
 * Turns a statement value into merge text: typed dates are formatted directly, and text that may
 * be a date is judged by the schema's column type or, failing that, by a strict ISO pattern.
 */
#include "fletteverdi.h"

#include "database/schemadescription.h"
#include "foundation/dateformats.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <optional>

namespace {

enum class Slag { Dato, Annet, Ukjent };

// What the schema says of a plain column "tabell.kolonne"; Ukjent for any
// other expression, a table alias or a column the schema does not have.
Slag slagIfolgeSkjema(const QString &felt)
{
    // A match only names a candidate table and column; the lookup in the current schema decides,
    // so an alias such as "k.Navn" gives Ukjent.
    static const QRegularExpression kolonne(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*)\\s*$"));
    const QRegularExpressionMatch m = kolonne.match(felt);
    if (!m.hasMatch())
        return Slag::Ukjent;
    const TableDef *tabell = SchemaDescription::current().table(m.captured(1));
    const ColumnDef *c = tabell ? tabell->column(m.captured(2)) : nullptr;
    if (!c)
        return Slag::Ukjent;
    // Date and Timestamp columns both count as dates.
    return c->type == ColumnType::Date || c->type == ColumnType::Timestamp ? Slag::Dato : Slag::Annet;
}

std::optional<QDate> isoDato(const QString &tekst)
{
    // A date alone, or followed by hours and minutes with optional seconds and up to six
    // fractional digits; a trailing zone or any other suffix fails.
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})(?:[T ]\\d{2}:\\d{2}(?::\\d{2}(?:\\.\\d{1,6})?)?)?$"));
    const QRegularExpressionMatch m = iso.match(tekst);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d = QDate::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd"));
    // The pattern lets through impossible dates such as 2026-02-30; fromString rejects them.
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

QString Fletteverdi::tekst(const QVariant &verdi, const QString &felt)
{
    // NULL gives an empty text before any type is looked at.
    if (verdi.isNull())
        return {};
    if (verdi.typeId() == QMetaType::QDate)
        return verdi.toDate().toString(Datoformat::Kort);
    if (verdi.typeId() == QMetaType::QDateTime)
        return verdi.toDateTime().date().toString(Datoformat::Kort);
    const QString tekst = verdi.toString();
    const Slag slag = slagIfolgeSkjema(felt);
    // A date column and an unknown expression both try the ISO test; a known non-date column keeps
    // its text even when it looks like a date.
    if (slag != Slag::Annet) {
        if (const std::optional<QDate> d = isoDato(tekst.trimmed()))
            return d->toString(Datoformat::Kort);
    }
    return tekst;
}
