/*
 * Builds a dataset's typed field list by looking each named column up in a schema description.
 * Every field starts as Ukjent and takes its type, width and sensitive flag only from a column the
 * description knows. Whatever is not found is gathered in m_ukjente, logged once per construction,
 * and makes gyldig() false.
 */
#include "datasettbeskrivelse.h"

#include "schemadescription.h"

#include "foundation/logfile.h"

Datasettbeskrivelse::Datasettbeskrivelse(const QString &tabell, const QList<Datasettkolonne> &kolonner)
    : Datasettbeskrivelse(SchemaDescription::current(), tabell, kolonner)
{
}

Datasettbeskrivelse::Datasettbeskrivelse(const SchemaDescription &skjema, const QString &tabell,
                                         const QList<Datasettkolonne> &kolonner)
    : m_tabell(tabell)
{
    // An unknown table is recorded once and its columns are then not checked, so a wrong table
    // name gives one entry, not one per column.
    const TableDef *tabelldef = skjema.table(tabell);
    if (!tabelldef)
        m_ukjente << tabell;
    for (const Datasettkolonne &kolonne : kolonner) {
        // Each column yields one field, found or not, so felter() matches kolonner in count and
        // order.
        DatasettFelt felt = DatasettFelt::beskriv(kolonne.navn, kolonne.etikett, FeltType::Ukjent);
        const ColumnDef *kolonnedef = tabelldef ? tabelldef->column(kolonne.navn) : nullptr;
        if (kolonnedef) {
            felt.type = feltType(kolonnedef->type);
            felt.bredde = columnTypeHasWidth(kolonnedef->type) ? kolonnedef->width : 0;
            felt.sensitiv = kolonnedef->sensitive;
        } else if (tabelldef) {
            m_ukjente << tabell + QLatin1Char('.') + kolonne.navn;
        }
        m_felter << felt;
    }
    if (!m_ukjente.isEmpty())
        SkrivLogg(QStringLiteral("!FEIL! - Datasettet på ") + tabell
                      + QStringLiteral(" nevner det databasebeskrivelsen ikke kjenner: ") + m_ukjente.join(QStringLiteral(", "))
                      + QStringLiteral(". Datasettet avviser lesing og lagring."),
                  1);
}

FeltType Datasettbeskrivelse::feltType(ColumnType type)
{
    // There is no default case, and the return after the switch catches a value outside the
    // enumerators. Money maps to Desimal and Double to Flyttall.
    switch (type) {
    case ColumnType::AutoInc:
    case ColumnType::Integer:
    case ColumnType::ShortInt: return FeltType::Heltall;
    case ColumnType::Logical: return FeltType::Logisk;
    case ColumnType::Date: return FeltType::Dato;
    case ColumnType::Time: return FeltType::Tid;
    case ColumnType::Timestamp: return FeltType::Tidspunkt;
    case ColumnType::Double: return FeltType::Flyttall;
    case ColumnType::Money: return FeltType::Desimal;
    case ColumnType::Char:
    case ColumnType::CIChar:
    case ColumnType::VarChar: return FeltType::Tekst;
    case ColumnType::Memo: return FeltType::Memo;
    case ColumnType::Blob: return FeltType::Blob;
    }
    return FeltType::Ukjent;
}
