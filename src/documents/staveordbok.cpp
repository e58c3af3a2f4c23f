/*
 * Wraps a Hunspell dictionary and converts each word to and from the dictionary's encoding. The
 * constructor loads the dictionary only when both files exist, then adds every word of the common
 * and the user list. A word the encoding cannot hold goes into a set instead. kjent looks at
 * ignored words and that set before the dictionary. Without a dictionary every word counts as
 * known and no word has suggestions. leggTil writes to the user list before the word is learned.
 */
#include "staveordbok.h"

#include <algorithm>

#include <QFile>

#include <hunspell/hunspell.hxx>

namespace {

// Hunspell names encodings its own way ("ISO8859-1", "UTF-8").
QStringConverter::Encoding koding(const std::string &navn)
{
    // For example, "utf-8", "UTF_8" and "UTF8" all become "UTF8". Any other name, "ISO8859-1"
    // included, is taken as Latin-1.
    QString n = QString::fromLatin1(navn).toUpper();
    n.remove(QLatin1Char('-')).remove(QLatin1Char('_'));
    if (n == QLatin1String("UTF8"))
        return QStringConverter::Utf8;
    return QStringConverter::Latin1;
}

}

Staveordbok::Oppsett Staveordbok::Oppsett::norsk(const QString &dataMappe, const QString &brukernavn)
{
    return {QStringLiteral("/usr/share/hunspell/nb_NO.aff"), QStringLiteral("/usr/share/hunspell/nb_NO.dic"),
            Ordliste::fellesFil(dataMappe), Ordliste::brukerFil(dataMappe, brukernavn)};
}

Staveordbok::Staveordbok(const Oppsett &oppsett)
    : m_felles(oppsett.fellesOrdliste), m_bruker(oppsett.brukerOrdliste)
{
    // Missing files leave m_hunspell null, which tilgjengelig() reports and every lookup checks.
    if (!QFile::exists(oppsett.affFil) || !QFile::exists(oppsett.dicFil))
        return;
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(oppsett.affFil).constData(),
                                            QFile::encodeName(oppsett.dicFil).constData());
    const auto enc = koding(m_hunspell->get_dict_encoding());
    m_tilOrdbok = QStringEncoder(enc);
    m_fraOrdbok = QStringDecoder(enc);
    for (Ordliste *liste : {&m_felles, &m_bruker}) {
        QString feil;
        // A list with no file name is skipped. When a list cannot be read, its message is kept and
        // loading goes on, so if both fail only the user list's message remains.
        if (liste->fil().isEmpty())
            continue;
        if (!liste->les(&feil)) {
            m_ordlistefeil = feil;
            continue;
        }
        for (const QString &ord : liste->ord())
            laer(ord);
    }
}

Staveordbok::~Staveordbok() = default;

bool Staveordbok::tilOrdbok(const QString &ord, std::string *ut)
{
    // Encoded straight into the caller's buffer: a word checked is no
    // allocation once the buffer has grown.
    ut->resize(size_t(m_tilOrdbok.requiredSpace(ord.size())));
    char *slutt = m_tilOrdbok.appendToBuffer(ut->data(), ord);
    ut->resize(size_t(slutt - ut->data()));
    if (m_tilOrdbok.hasError()) {
        m_tilOrdbok.resetState();
        return false;
    }
    // Latin-1 has no error state in Qt: a character it cannot hold becomes '?'.
    if (ut->find('?') != std::string::npos
        && qsizetype(std::count(ut->begin(), ut->end(), '?')) != ord.count(QLatin1Char('?')))
        return false;
    return true;
}

void Staveordbok::laer(const QString &ord)
{
    std::string kodet;
    // A word the encoding cannot hold, or any word while no dictionary is loaded, goes into the
    // set that kjent() consults.
    if (m_hunspell && tilOrdbok(ord, &kodet))
        m_hunspell->add(kodet);
    else
        m_laertUtenforTegnsett.insert(ord);
}

bool Staveordbok::iOrdboken(const QString &ord)
{
    // m_kodet is reused on every lookup.
    return m_hunspell && tilOrdbok(ord, &m_kodet) && m_hunspell->spell(m_kodet);
}

bool Staveordbok::kjent(const QString &ord)
{
    if (!m_hunspell)
        return true;
    if ((!m_ignorert.isEmpty() && m_ignorert.contains(ord))
        || (!m_laertUtenforTegnsett.isEmpty() && m_laertUtenforTegnsett.contains(ord)))
        return true;
    return iOrdboken(ord);
}

QStringList Staveordbok::forslag(const QString &ord)
{
    std::string kodet;
    if (!m_hunspell || !tilOrdbok(ord, &kodet))
        return {};
    QStringList ut;
    for (const std::string &f : m_hunspell->suggest(kodet))
        ut << m_fraOrdbok.decode(QByteArray::fromStdString(f));
    return ut;
}

bool Staveordbok::leggTil(const QString &ord, QString *feil)
{
    if (!m_bruker.leggTil(ord, feil))
        return false;
    // The user list receives the word as given, and the dictionary receives it trimmed.
    laer(ord.trimmed());
    return true;
}

void Staveordbok::ignorer(const QString &ord)
{
    m_ignorert.insert(ord);
}
