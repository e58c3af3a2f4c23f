#pragma once

#include "tskjemarec.h"

#include <QList>
#include <QSqlDatabase>

#include <optional>

// The form registry: every screen that can be opened by code, loaded once
// after login from s_Skjema (forms, in table order) and s_Rapport (built-in
// reports, after the forms), with the titles of the merge-field
// selections. Codes and screen names are looked up without
// regard to letter case.
class SkjemaRegister
{
public:
    SkjemaRegister() = default;
    explicit SkjemaRegister(QList<TSkjemaRec> poster) : m_poster(std::move(poster)) {}

    // Reads both tables. A database error is logged and gives nullopt; the
    // login must then stop, since no screen could be opened.
    static std::optional<SkjemaRegister> RegistrerSkjema(const QSqlDatabase &db);

    // The entry of a form code (without any record filter), or nullptr.
    const TSkjemaRec *FinnSkjema(const QString &kode) const;
    // The first entry shown by the named screen ("skjDeltaker"), or nullptr.
    const TSkjemaRec *FinnSkjemaNavn(const QString &skjemaNavn) const;

    const QList<TSkjemaRec> &poster() const { return m_poster; }

    // The title of a merge-field selection (s_FlettefeltUtvalg Id, read at
    // load with its definition's title); empty for an Id below 1 or unknown.
    QString flettefeltUtvalgTittel(int id) const;
    void settFlettefeltUtvalg(QList<QPair<int, QString>> titler) { m_flettefeltUtvalg = std::move(titler); }
    int antall() const { return int(m_poster.size()); }

private:
    QList<TSkjemaRec> m_poster;
    QList<QPair<int, QString>> m_flettefeltUtvalg;
};
