/*
 * Builds made-up people from one shared DemoRandom, drawing gender, names, birth date, identity
 * number, postal place, street, phones and e-mail in a fixed order, so one seed yields the same
 * people. The constructor fixes once which register entries count as local, and poststed and
 * lokaltPoststed return references into the register the factory keeps. Identity numbers handed
 * out are kept in a set, and the count of persons made picks the few that get D-, H- or 2032-rule
 * numbers.
 */
#include "demopersonfactory.h"

#include "demonames.h"
#include "demopersonnr.h"
#include "demorandom.h"

namespace {
constexpr int MaksEpost = 60;
}

DemoPersonFactory::DemoPersonFactory(DemoRandom &random, QList<DemoPoststed> register_, const DemoPoststed &hjem)
    : m_random(random), m_register(std::move(register_)), m_hjem(hjem)
{
    // Tries codes sharing two leading digits with home, then one; a pass finding fewer than 20 is
    // cleared, so 12 matches on two digits and 35 on one keep the 35.
    for (int prefix : {2, 1}) {
        for (int i = 0; i < m_register.size(); ++i)
            if (m_register.at(i).postNr.left(prefix) == hjem.postNr.left(prefix))
                m_lokale << i;
        // A thin area borrows its neighbours.
        if (m_lokale.size() >= 20)
            break;
        m_lokale.clear();
    }
    // Neither pass reached 20, so the whole register counts as local.
    if (m_lokale.isEmpty())
        for (int i = 0; i < m_register.size(); ++i)
            m_lokale << i;
}

DemoPerson DemoPersonFactory::person(int minAlder, int maxAlder, const QDate &idag, const QString &epostDomene)
{
    // Gender is drawn before the surname; changing this order changes everything the seed yields.
    const bool mann = m_random.percent(50);
    return person(etternavn(), mann, minAlder, maxAlder, idag, epostDomene);
}

DemoPerson DemoPersonFactory::person(const QString &etternavn_, bool mann, int minAlder, int maxAlder,
                                     const QDate &idag, const QString &epostDomene)
{
    DemoPerson p;
    p.mann = mann;
    p.fornavn = fornavn(mann);
    // Some carry a double first name or a second surname.
    if (m_random.percent(4))
        p.fornavn += QLatin1Char(' ') + fornavn(mann);
    p.etternavn = etternavn_;
    if (m_random.percent(5))
        p.etternavn = etternavn() + QLatin1Char(' ') + p.etternavn;
    // Born between the oldest and the youngest birthday that gives those ages.
    const QDate eldst = idag.addYears(-maxAlder - 1).addDays(1);
    // With ages 18 to 67, the earliest day is one day after 68 years back, so that person is still
    // 67 on idag, and the latest day is the eighteenth birthday.
    const QDate yngst = idag.addYears(-minAlder);
    // An empty number (a year without individual numbers) or one already used draws a new day;
    // m_antall rises only after success, so every retry of one person keeps the same kind.
    do {
        p.fodt = m_random.day(eldst, yngst);
        p.personNr = DemoPersonNr::lag(p.fodt, mann, m_random);
        p.personNrHelt = false;
        if (p.personNr.isEmpty())
            continue;
        // One person in twelve holds a D-number, one in fifty an H-number
        // and one in twenty-five a number of the 2032 rule, counted so that
        // a small database has each kind. Made from a source of their own,
        // so the rest of the data is the same as with birth numbers only.
        const DemoPersonNr::Slag nrSlag = m_antall % 25 == 7   ? DemoPersonNr::Slag::Regel2032
                                          : m_antall % 50 == 11 ? DemoPersonNr::Slag::HNummer
                                          : m_antall % 12 == 5  ? DemoPersonNr::Slag::DNummer
                                                                : DemoPersonNr::Slag::Fodselsnummer;
        // The tests run in order: count 7 gives the 2032 rule, 11 an H-number, 5 a D-number, and a
        // count that fits two rules takes the first.
        if (nrSlag != DemoPersonNr::Slag::Fodselsnummer) {
            // Seeded from the plain number's digits, it takes no draw from m_random.
            DemoRandom annet(p.personNr.toULongLong());
            p.personNr = DemoPersonNr::lag(p.fodt, mann, annet, nrSlag);
            p.personNrHelt = true;
        }
    } while (p.personNr.isEmpty() || m_personNr.contains(p.personNr));
    m_personNr.insert(p.personNr);
    ++m_antall;
    // Only the place's postal code is stored on the person.
    const DemoPoststed &sted = poststed();
    p.adresse = gateadresse();
    p.postNr = sted.postNr;
    p.mobil = mobil();
    if (m_random.percent(15))
        p.telefon = fasttelefon();
    if (m_random.percent(85))
        p.epost = epost(p.fornavn, p.etternavn, epostDomene);
    return p;
}

QString DemoPersonFactory::fornavn(bool mann)
{
    const QStringList &names = mann ? DemoNames::menn() : DemoNames::kvinner();
    return names.at(m_random.skewed(int(names.size())));
}

QString DemoPersonFactory::etternavn()
{
    const QStringList &names = DemoNames::etternavn();
    return names.at(m_random.skewed(int(names.size())));
}

QString DemoPersonFactory::gateadresse()
{
    // One draw per statement: the order in which the operands of one
    // expression are evaluated is up to the compiler.
    const QStringList &streets = DemoNames::gater();
    QString out = streets.at(m_random.below(int(streets.size())));
    const int highest = m_random.percent(70) ? 40 : 150;
    out += QLatin1Char(' ') + QString::number(m_random.between(1, highest));
    if (m_random.percent(10))
        out += QLatin1Char(' ') + QChar(QLatin1Char(char('A' + m_random.below(4))));
    return out;
}

const DemoPoststed &DemoPersonFactory::poststed()
{
    if (m_random.percent(85))
        return lokaltPoststed();
    return m_register.at(m_random.below(int(m_register.size())));
}

const DemoPoststed &DemoPersonFactory::lokaltPoststed()
{
    // m_lokale holds indices into m_register, so this returns a reference into the factory's own
    // list.
    return m_register.at(m_lokale.at(m_random.below(int(m_lokale.size()))));
}

QString DemoPersonFactory::mobil()
{
    const int first = m_random.percent(50) ? 4 : 9;
    // Zero padding keeps the groups fixed, a draw of 5 becoming "05"; the first digit and the next
    // two make the first group of three.
    return QStringLiteral("%1%2 %3 %4")
        .arg(first)
        .arg(m_random.below(100), 2, 10, QLatin1Char('0'))
        .arg(m_random.below(100), 2, 10, QLatin1Char('0'))
        .arg(m_random.below(1000), 3, 10, QLatin1Char('0'));
}

QString DemoPersonFactory::fasttelefon()
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(m_random.between(22, 78))
        .arg(m_random.below(100), 2, 10, QLatin1Char('0'))
        .arg(m_random.below(100), 2, 10, QLatin1Char('0'))
        .arg(m_random.below(100), 2, 10, QLatin1Char('0'));
}

QString DemoPersonFactory::epost(const QString &fornavn_, const QString &etternavn_, const QString &domene)
{
    // Only the first word of the first name and the last word of the surname are used: "Kari Anne"
    // and "Berg Hansen" give "kari.hansen".
    QString local = ascii(fornavn_.section(QLatin1Char(' '), 0, 0), QStringLiteral("-")) + QLatin1Char('.')
        + ascii(etternavn_.section(QLatin1Char(' '), -1), QStringLiteral("-"));
    // The number is appended before truncation: with a 20-character domain the local part keeps at
    // most 39 characters, so the address is 60 with the "@".
    if (m_random.percent(30))
        local += QString::number(m_random.between(1, 99));
    // The register keeps 60 characters.
    return local.left(MaksEpost - 1 - domene.size()) + QLatin1Char('@') + domene;
}

QString DemoPersonFactory::ascii(const QString &tekst, const QString &skille)
{
    QString out;
    out.reserve(tekst.size() + 4);
    for (const QChar c : tekst.toLower()) {
        switch (c.unicode()) {
        case u'æ': out += QLatin1String("ae"); break;
        case u'ø': out += QLatin1Char('o'); break;
        case u'å': out += QLatin1Char('a'); break;
        case u' ':
        case u'-': out += skille; break;
        default: {
            // Accented letters keep their base letter; anything else goes.
            const QString base = QString(c).normalized(QString::NormalizationForm_D);
            // Decomposition puts the base letter first, so "é" gives "e"; an apostrophe fits
            // neither range and is dropped.
            const QChar b = base.isEmpty() ? c : base.at(0);
            if ((b >= QLatin1Char('a') && b <= QLatin1Char('z')) || (b >= QLatin1Char('0') && b <= QLatin1Char('9')))
                out += b;
        }
        }
    }
    return out;
}

QString DemoPersonFactory::stedsnavn(const QString &registerNavn)
{
    QStringList words = registerNavn.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < words.size(); ++i) {
        QString &w = words[i];
        // The first word is capitalised even when it is one of these; splitting skips empty parts,
        // so runs of spaces become one.
        const bool small = i > 0 && (w == QLatin1String("i") || w == QLatin1String("på") || w == QLatin1String("og"));
        if (small)
            continue;
        // "SANDE I VESTFOLD", "NORD-ODAL": every part of a hyphenated name is capitalised.
        bool start = true;
        for (QChar &c : w) {
            if (start)
                c = c.toUpper();
            start = c == QLatin1Char('-');
        }
    }
    return words.join(QLatin1Char(' '));
}
