#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// The record filter a form code may carry after its colon: one column equal
// to a whole number, as in "Id=5" ("Id=0" opens an empty form for a new
// record). Nothing else is accepted, so a code from a bookmark, the history
// or a caller can never add SQL of its own; the number reaches the screen's
// query as a bound value.
class Postfilter
{
public:
    Postfilter() = default;
    Postfilter(const QString &kolonne, int verdi) : m_kolonne(kolonne), m_verdi(verdi) {}

    // Blanks around the column and the number are allowed; an empty text is
    // the empty filter. Anything else gives nullopt with the reason in *feil.
    static std::optional<Postfilter> tolk(const QString &tekst, QString *feil = nullptr);

    bool tom() const { return m_kolonne.isEmpty(); }
    QString kolonne() const { return m_kolonne; }
    int verdi() const { return m_verdi; }

    // "Id=5", or "" for the empty filter: the form kept in the history and bookmarks.
    QString tekst() const;

    // The condition for the screen's query, "Id = :postfilter", with its
    // value; only for a column the screen has approved. Empty for the empty filter.
    QString sqlBetingelse() const;
    QVariantMap sqlVerdier() const;

    bool operator==(const Postfilter &) const = default;

private:
    QString m_kolonne;
    int m_verdi = 0;
};
