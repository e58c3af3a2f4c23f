#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// The kinds of column a dataset edits; they decide how values are read from
// the engines (SQLite hands dates back as text, booleans as integers), how they
// are bound and how they are written in change records.
enum class FeltType {
    Tekst,
    Heltall,
    Flyttall,
    Desimal,   // four decimals, held as Decimal4
    Logisk,    // NULL reads as false
    Dato,
    Tid,
    Tidspunkt,
    Memo,      // long text
    Blob,      // bytes (rich-text documents)
    Ukjent,    // a column the schema description does not know: the dataset refuses to read or write
};

// One field of a dataset: its description and the value before and during an edit.
struct DatasettFelt
{
    QString navn;
    QString etikett;
    FeltType type = FeltType::Tekst;
    // The most characters a text column holds; 0 when the column sets no limit.
    int bredde = 0;
    // Set from the schema description: whether the column holds personal or
    // secret content. Unset for a field the description did not give.
    std::optional<bool> sensitiv;
    QVariant gammel;
    QVariant ny;

    static DatasettFelt beskriv(const QString &navn, const QString &etikett, FeltType type = FeltType::Tekst);

    bool endret() const { return !likeVerdier(gammel, ny); }
    bool storeData() const { return type == FeltType::Memo || type == FeltType::Blob; }
    // Whether the value never reaches the log in clear: as the schema
    // description marks the column; for a field it did not describe, when
    // the name speaks of a password or an identity number.
    bool hemmelig() const;

    // A value as read from either engine or given by a screen, in this field's C++ type;
    // NULL stays NULL except for Logisk, which reads as false.
    QVariant normaliser(const QVariant &verdi) const;
    // The value to bind for this field.
    QVariant tilSql(const QVariant &verdi) const;
    // The value as a person reads it: dates "dd.MM.yyyy", decimals with ",".
    QString tekst(const QVariant &verdi) const;

    static bool likeVerdier(const QVariant &a, const QVariant &b);
};
