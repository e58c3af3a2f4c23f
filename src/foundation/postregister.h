#pragma once

#include <QList>
#include <QString>

class QSqlDatabase;

// One postal code of the register.
struct Poststed
{
    QString PostNr;
    QString Sted;
    QString KommuneNr;
};

// The answer to a typed postal code or place name.
struct PoststedTreff
{
    enum class Utfall {
        Ingenting,       // nothing typed, or a place name that matches nothing
        Funnet,          // exactly one postal code
        FlereKandidater, // several postal codes match: let the user choose
        UkjentKode,      // four digits that match no postal code
    };

    Utfall utfall = Utfall::Ingenting;
    QList<Poststed> kandidater; // the match, or every match when there are several
    // "0150 OSLO" for one match, "9999 <Ukjent>" for an unknown code, else "".
    QString tekst;

    // What callers store as the postal code: the first four characters of the text.
    QString postNr() const { return tekst.left(4); }
};

// The postal register held in memory: read once, searched on every keystroke.
class Postregister
{
public:
    Postregister() = default;
    explicit Postregister(QList<Poststed> steder);

    // Reads s_Poststed; false (with a Norwegian message in *feil) when the
    // query fails, leaving the register as it was.
    bool last(const QSqlDatabase &db, QString *feil = nullptr);

    // A text starting with a digit is matched against the postal codes (its
    // first four characters contained in the code); any other text against
    // the place names (its first four characters, upper-cased, contained in
    // the upper-cased place name).
    PoststedTreff finn(const QString &tekst) const;

    const QList<Poststed> &steder() const { return m_steder; }

private:
    QList<Poststed> m_steder;
};

// The shared lookup under the program's own name.
inline PoststedTreff FinnPoststed(const Postregister &register_, const QString &tekst)
{
    return register_.finn(tekst);
}
