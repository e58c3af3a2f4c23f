#include "staveordbok.h"

#include <QFile>

#include <hunspell/hunspell.hxx>

namespace {

// Hunspell names encodings its own way ("ISO8859-1", "UTF-8").
QStringConverter::Encoding koding(const std::string &navn)
{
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
    if (!QFile::exists(oppsett.affFil) || !QFile::exists(oppsett.dicFil))
        return;
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(oppsett.affFil).constData(),
                                            QFile::encodeName(oppsett.dicFil).constData());
    const auto enc = koding(m_hunspell->get_dict_encoding());
    m_tilOrdbok = QStringEncoder(enc);
    m_fraOrdbok = QStringDecoder(enc);
    for (Ordliste *liste : {&m_felles, &m_bruker}) {
        QString feil;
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
    const QByteArray bytes = m_tilOrdbok.encode(ord);
    if (m_tilOrdbok.hasError()) {
        m_tilOrdbok.resetState();
        return false;
    }
    // Latin-1 has no error state in Qt: a character it cannot hold becomes '?'.
    if (bytes.count('?') != ord.count(QLatin1Char('?')))
        return false;
    *ut = bytes.toStdString();
    return true;
}

void Staveordbok::laer(const QString &ord)
{
    std::string kodet;
    if (m_hunspell && tilOrdbok(ord, &kodet))
        m_hunspell->add(kodet);
    else
        m_laertUtenforTegnsett.insert(ord);
}

bool Staveordbok::iOrdboken(const QString &ord)
{
    std::string kodet;
    return m_hunspell && tilOrdbok(ord, &kodet) && m_hunspell->spell(kodet);
}

bool Staveordbok::kjent(const QString &ord)
{
    if (!m_hunspell)
        return true;
    if (m_ignorert.contains(ord) || m_laertUtenforTegnsett.contains(ord))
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
    laer(ord.trimmed());
    return true;
}

void Staveordbok::ignorer(const QString &ord)
{
    m_ignorert.insert(ord);
}
