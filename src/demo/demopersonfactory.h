#pragma once

#include "demoperson.h"

#include <QList>
#include <QSet>
#include <QString>

class DemoRandom;

// A postal code of the seeded register with its place.
struct DemoPoststed
{
    QString postNr;
    QString sted;
};

// Makes people, addresses, phone numbers and e-mail addresses. Most people
// live near the provider (postal codes that share the first two digits of
// the provider's own), some anywhere in the country; every postal code comes
// from the register it is given. Identity numbers never repeat.
class DemoPersonFactory
{
public:
    DemoPersonFactory(DemoRandom &random, QList<DemoPoststed> register_, const DemoPoststed &hjem);

    // A person aged minAlder to maxAlder on `idag`, the e-mail address under `epostDomene`.
    DemoPerson person(int minAlder, int maxAlder, const QDate &idag, const QString &epostDomene);
    // A person of the given surname and gender (family members).
    DemoPerson person(const QString &etternavn, bool mann, int minAlder, int maxAlder, const QDate &idag,
                      const QString &epostDomene);

    QString fornavn(bool mann);
    QString etternavn();
    // "Storgata 12" or "Bjørkeveien 7 B".
    QString gateadresse();
    // A postal code near the provider, or now and then anywhere.
    const DemoPoststed &poststed();
    const DemoPoststed &lokaltPoststed();
    // Mobile "412 34 567", landline "22 12 34 56".
    QString mobil();
    QString fasttelefon();
    // "kari.hansen@domene" in plain letters (æ, ø, å and accents folded).
    QString epost(const QString &fornavn, const QString &etternavn, const QString &domene);

    // Lower-case ASCII form of a name for addresses and user names:
    // "Ørjan Sæther" -> "orjan.saether" with `skille` ".".
    static QString ascii(const QString &tekst, const QString &skille);
    // "MO I RANA" -> "Mo i Rana", "ÅLESUND" -> "Ålesund".
    static QString stedsnavn(const QString &registerNavn);

    const DemoPoststed &hjem() const { return m_hjem; }

private:
    DemoRandom &m_random;
    QList<DemoPoststed> m_register;
    QList<int> m_lokale;
    DemoPoststed m_hjem;
    QSet<QString> m_personNr;
    int m_antall = 0; // persons made so far
};
