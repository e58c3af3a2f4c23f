#pragma once

#include "oppslagsporring.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The choice "Velg sortering" of the text-template lookup for a
// participant: "< Alle >", "< Felles >", then the participant's agreements
// that have a scheme, newest first ("AAP: 01.01.2024 - 31.12.2024"), or,
// for a participant without one, every scheme ("<AAP>"). What an entry
// stands for is carried with it, never read back from its text.
class TekstmalSortering
{
public:
    struct Valg
    {
        enum class Type { Alle, Felles, Avtale, Ordning };
        Type type = Type::Alle;
        int ordningId = 0;
        QString tekst;
    };

    // Nullopt on a database error (logged). `idag` decides which agreement
    // is active.
    static std::optional<TekstmalSortering> les(const QSqlDatabase &db, int deltakerId, const QDate &idag);

    const QList<Valg> &valg() const { return m_valg; }
    // The entry chosen at first: the agreement active today that started
    // earliest, else "< Alle >".
    int startValg() const { return m_start; }

    // The active, not deleted templates for an entry (Id, Navn).
    static OppslagSql maler(const Valg &valg);

private:
    QList<Valg> m_valg;
    int m_start = 0;
};
