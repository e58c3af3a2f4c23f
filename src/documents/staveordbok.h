#pragma once

#include "ordkilde.h"
#include "ordliste.h"

#include <QSet>
#include <QString>
#include <QStringConverter>

#include <memory>
#include <string>

class Hunspell;

// The Norwegian dictionary (Hunspell) with the word lists of the data folder.
// The dictionary's own files are in their encoding (nb_NO: ISO-8859-1):
// every word goes through it both ways, or every word with "æøå" would be
// wrong. A word the encoding cannot hold is not in the dictionary.
class Staveordbok : public Ordkilde
{
public:
    struct Oppsett
    {
        QString affFil;
        QString dicFil;
        QString fellesOrdliste;   // Ordlister/Tiltak.dic
        QString brukerOrdliste;   // Ordlister/<brukernavn>.dic: what "Legg til i ordliste" writes

        // Debian's hunspell-no (nb_NO) and the lists of the data folder.
        static Oppsett norsk(const QString &dataMappe, const QString &brukernavn);
    };

    // Nothing loaded when the dictionary files are missing (tilgjengelig()).
    explicit Staveordbok(const Oppsett &oppsett);
    ~Staveordbok() override;

    bool tilgjengelig() const { return m_hunspell != nullptr; }
    // A word list that could not be read (the dictionary still works).
    QString ordlistefeil() const { return m_ordlistefeil; }

    bool kjent(const QString &ord) override;
    QStringList forslag(const QString &ord) override;
    bool leggTil(const QString &ord, QString *feil) override;
    void ignorer(const QString &ord) override;

    // The dictionary alone, without the lists: for comparisons.
    bool iOrdboken(const QString &ord);

private:
    bool tilOrdbok(const QString &ord, std::string *ut);
    void laer(const QString &ord);

    std::unique_ptr<Hunspell> m_hunspell;
    QStringEncoder m_tilOrdbok;
    QStringDecoder m_fraOrdbok;
    Ordliste m_felles;
    Ordliste m_bruker;
    QSet<QString> m_ignorert;
    QSet<QString> m_laertUtenforTegnsett;
    std::string m_kodet; // the word being looked up, in the dictionary's encoding
    QString m_ordlistefeil;
};
