#pragma once

#include "columntype.h"
#include "datasettkolonne.h"

#include "foundation/datasettfelt.h"

#include <QList>
#include <QString>
#include <QStringList>

class SchemaDescription;

// The fields of a dataset on one table, typed from the schema description:
// the caller names the table and the columns, the description gives each
// column's type, text width and whether its content is sensitive (masked in
// change records). A table or column the description does not
// know is a programming error: it is written to the log, and its field gets
// the type Ukjent, so a dataset made from these fields refuses to read or
// write instead of guessing.
class Datasettbeskrivelse
{
public:
    // Against the schema the program requires.
    Datasettbeskrivelse(const QString &tabell, const QList<Datasettkolonne> &kolonner);
    Datasettbeskrivelse(const SchemaDescription &skjema, const QString &tabell,
                        const QList<Datasettkolonne> &kolonner);

    QString tabell() const { return m_tabell; }
    const QList<DatasettFelt> &felter() const { return m_felter; }
    // Every table and column was found in the description.
    bool gyldig() const { return m_ukjente.isEmpty(); }
    // What was not found: "d_Tabell" for a table, "d_Tabell.Kolonne" for a column.
    QStringList ukjente() const { return m_ukjente; }

    // The field type of a column type of the description; text types keep
    // their width in the field.
    static FeltType feltType(ColumnType type);

private:
    QString m_tabell;
    QList<DatasettFelt> m_felter;
    QStringList m_ukjente;
};
