/*
 * Turns an old column into a new form. parse() sorts the live catalogue type into a coarse kind,
 * and kindOf() does the same for the schema's target type. From that pair, expression() first
 * handles same-kind cases (cutting text, casting numbers), then the few cross-kind conversions it
 * allows, and refuses the rest. lossCondition() matches the cases that cut text or empty
 * non-numeric text in an integer column. PostgreSQL and SQLite differ in the whole-number test and
 * in the date, timestamp and blob conversions.
 */
#include "columnconversion.h"

#include "ddlgenerator.h"

#include <QRegularExpression>

ColumnConversion::LiveType ColumnConversion::parse(const QString &catalogType)
{
    LiveType t;
    t.text = catalogType;
    const QString s = catalogType.trimmed().toLower();
    // Only a bare width is read: "varchar(50)" or "character varying(50)" gives Text of width 50,
    // while "numeric(10,2)" does not match and is caught by the startsWith test below.
    static const QRegularExpression text(QStringLiteral("^(varchar|character varying|char|character|nvarchar)\\s*\\((\\d+)\\)$"));
    const QRegularExpressionMatch m = text.match(s);
    if (m.hasMatch()) {
        t.kind = Kind::Text;
        t.width = m.captured(2).toInt();
    } else if (s == QLatin1String("text") || s == QLatin1String("character varying") || s == QLatin1String("varchar")) {
        t.kind = Kind::Text;
    } else if (s == QLatin1String("integer") || s == QLatin1String("int") || s == QLatin1String("smallint")
               || s == QLatin1String("bigint")) {
        t.kind = Kind::Integer;
    } else if (s == QLatin1String("boolean")) {
        t.kind = Kind::Logical;
    } else if (s == QLatin1String("double precision") || s == QLatin1String("real") || s.startsWith(QLatin1String("numeric"))) {
        t.kind = Kind::Real;
    } else if (s == QLatin1String("date")) {
        t.kind = Kind::Date;
    } else if (s == QLatin1String("time") || s == QLatin1String("time without time zone")) {
        t.kind = Kind::Time;
    } else if (s == QLatin1String("timestamp") || s == QLatin1String("timestamp without time zone")) {
        t.kind = Kind::Timestamp;
    } else if (s == QLatin1String("blob") || s == QLatin1String("bytea")) {
        // Any other type text stays Kind::Unknown, which expression() refuses because no
        // cross-kind case starts from it.
        t.kind = Kind::Blob;
    }
    return t;
}

ColumnConversion::Kind ColumnConversion::kindOf(ColumnType type)
{
    // AutoInc, Integer and ShortInt share Integer; Double and Money share Real; Char, CIChar,
    // VarChar and Memo share Text.
    switch (type) {
    case ColumnType::AutoInc:
    case ColumnType::Integer:
    case ColumnType::ShortInt: return Kind::Integer;
    case ColumnType::Logical: return Kind::Logical;
    case ColumnType::Double:
    case ColumnType::Money: return Kind::Real;
    case ColumnType::Char:
    case ColumnType::CIChar:
    case ColumnType::VarChar:
    case ColumnType::Memo: return Kind::Text;
    case ColumnType::Date: return Kind::Date;
    case ColumnType::Time: return Kind::Time;
    case ColumnType::Timestamp: return Kind::Timestamp;
    case ColumnType::Blob: return Kind::Blob;
    }
    // Reached only for a value outside the enumeration.
    return Kind::Unknown;
}

QString ColumnConversion::sqlType(const ColumnDef &c) const
{
    // AutoInc is turned into Integer first, so the conversion casts to the ordinary integer type
    // the generator gives for Integer.
    ColumnDef plain = c;
    if (plain.type == ColumnType::AutoInc)
        plain.type = ColumnType::Integer;
    return DdlGenerator(m_engine).columnType(plain);
}

// Whole numbers that fit a 32-bit column: up to nine digits, a leading minus allowed.
QString ColumnConversion::wholeNumberTest(const QString &t) const
{
    // PostgreSQL tests with a regular expression; nine digits at most keep the value below 2^31,
    // e.g. 999999999 passes and 1234567890 does not.
    if (m_engine == DbEngine::PostgreSQL)
        return QStringLiteral("%1 ~ '^-?[0-9]{1,9}$'").arg(t);
    // SQLite has no regular expressions here, so the test checks the length and that no character
    // outside 0-9 appears; the second branch allows a leading minus, e.g. "-123" has length 4 and
    // "123" after the minus holds only digits.
    return QStringLiteral("((LENGTH(%1) BETWEEN 1 AND 9 AND %1 NOT GLOB '*[^0-9]*') "
                          "OR (LENGTH(%1) BETWEEN 2 AND 10 AND %1 GLOB '-*' AND SUBSTR(%1, 2) NOT GLOB '*[^0-9]*'))")
        .arg(t);
}

bool ColumnConversion::expression(const LiveType &from, const ColumnDef &to, const QString &c, QString *out,
                                  QString *error) const
{
    const Kind target = kindOf(to.type);
    const bool pg = m_engine == DbEngine::PostgreSQL;
    const QString type = sqlType(to);
    // Width counts only for the fixed-width text types, so Memo has 0 and is never cut.
    const int width = columnTypeHasWidth(to.type) ? to.width : 0;

    if (from.kind == target) {
        switch (target) {
        case Kind::Text:
            *out = width > 0 && (from.width == 0 || from.width > width) ? QStringLiteral("SUBSTR(%1, 1, %2)").arg(c).arg(width) : c;
            return true;
        case Kind::Integer:
        case Kind::Real:
            // smallint/integer, double/numeric: the engine's own cast.
            *out = from.text.compare(DdlGenerator(m_engine).catalogType(to), Qt::CaseInsensitive) == 0
                ? c : QStringLiteral("CAST(%1 AS %2)").arg(c, type);
            return true;
        // Dates, times, timestamps, logicals and blobs of the same kind pass unchanged.
        default:
            *out = c;
            return true;
        }
    }

    switch (target) {
    case Kind::Text:
        if (from.kind == Kind::Integer || from.kind == Kind::Real || from.kind == Kind::Date || from.kind == Kind::Time
            || from.kind == Kind::Timestamp) {
            const QString asText = QStringLiteral("CAST(%1 AS TEXT)").arg(c);
            *out = width > 0 ? QStringLiteral("SUBSTR(%1, 1, %2)").arg(asText).arg(width) : asText;
            return true;
        }
        if (from.kind == Kind::Logical) {
            *out = QStringLiteral("CASE WHEN %1 IS NULL THEN NULL WHEN %1 THEN 'true' ELSE 'false' END").arg(c);
            return true;
        }
        break;
    case Kind::Integer:
        if (from.kind == Kind::Text) {
            const QString t = QStringLiteral("TRIM(%1)").arg(c);
            *out = QStringLiteral("CASE WHEN %1 THEN CAST(%2 AS %3) END").arg(wholeNumberTest(t), t, type);
            return true;
        }
        if (from.kind == Kind::Real) {
            *out = QStringLiteral("CAST(ROUND(%1) AS %2)").arg(c, type);
            return true;
        }
        if (from.kind == Kind::Logical) {
            *out = QStringLiteral("CASE WHEN %1 IS NULL THEN NULL WHEN %1 THEN 1 ELSE 0 END").arg(c);
            return true;
        }
        break;
    case Kind::Real:
        if (from.kind == Kind::Integer) {
            *out = QStringLiteral("CAST(%1 AS %2)").arg(c, type);
            return true;
        }
        break;
    case Kind::Logical:
        if (from.kind == Kind::Integer || from.kind == Kind::Real) {
            *out = QStringLiteral("CASE WHEN %1 IS NULL THEN NULL WHEN %1 <> 0 THEN TRUE ELSE FALSE END").arg(c);
            return true;
        }
        break;
    case Kind::Date:
        if (from.kind == Kind::Timestamp) {
            *out = pg ? QStringLiteral("CAST(%1 AS DATE)").arg(c) : QStringLiteral("date(%1)").arg(c);
            return true;
        }
        break;
    case Kind::Timestamp:
        if (from.kind == Kind::Date) {
            *out = pg ? QStringLiteral("CAST(%1 AS TIMESTAMP)").arg(c) : QStringLiteral("datetime(%1)").arg(c);
            return true;
        }
        break;
    case Kind::Blob:
        if (from.kind == Kind::Text) {
            *out = pg ? QStringLiteral("convert_to(%1, 'UTF8')").arg(c) : QStringLiteral("CAST(%1 AS BLOB)").arg(c);
            return true;
        }
        break;
    default:
        break;
    }
    *error = QStringLiteral("Kan ikke gjøre om verdiene av typen %1 til %2.").arg(from.text, to.typeText());
    return false;
}

QString ColumnConversion::lossCondition(const LiveType &from, const ColumnDef &to, const QString &c) const
{
    const Kind target = kindOf(to.type);
    const int width = columnTypeHasWidth(to.type) ? to.width : 0;
    // A value can be cut only when the target has a width: text into Char(10) is flagged when its
    // length is over 10, and a number is flagged when its text form is longer, e.g. 12345678901.
    if (target == Kind::Text && width > 0) {
        if (from.kind == Kind::Text && (from.width == 0 || from.width > width))
            return QStringLiteral("LENGTH(%1) > %2").arg(c).arg(width);
        if (from.kind == Kind::Integer || from.kind == Kind::Real)
            return QStringLiteral("LENGTH(CAST(%1 AS TEXT)) > %2").arg(c).arg(width);
    }
    if (target == Kind::Integer && from.kind == Kind::Text) {
        const QString t = QStringLiteral("TRIM(%1)").arg(c);
        // NULL and blank text become NULL without being counted; only non-blank text that fails
        // the whole-number test counts, e.g. "abc" or "12.5".
        return QStringLiteral("(%1 IS NOT NULL AND %2 <> '' AND NOT (%3))").arg(c, t, wholeNumberTest(t));
    }
    // An empty condition means the conversion keeps every value.
    return {};
}
