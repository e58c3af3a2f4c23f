/*
 * Holds body, header and footer as three separately owned QTextDocuments, plus the page settings
 * and the state of a document that could not be read or came from an older format. Copying clones
 * each text document and carries over its modified flag, so a copy reports endret() as the source
 * does. For an unreadable or older-format document, the body shows a message or plain text while
 * the bytes are kept in m_opprinnelig. gjorRedigerbar moves those bytes to m_eldreKilde.
 */
#include "dokument.h"

#include "flettefelt.h"

#include <QTextCursor>

Dokument::Dokument()
    : m_tekst(std::make_unique<QTextDocument>()), m_topptekst(std::make_unique<QTextDocument>()),
      m_bunntekst(std::make_unique<QTextDocument>())
{
}

// The copy constructor starts with empty pointers, so kopier must replace all three documents
// rather than write into them.
Dokument::Dokument(const Dokument &annet) { kopier(annet); }

Dokument &Dokument::operator=(const Dokument &annet)
{
    if (this != &annet)
        kopier(annet);
    return *this;
}

Dokument::~Dokument() = default;

void Dokument::kopier(const Dokument &annet)
{
    m_tekst.reset(annet.m_tekst->clone());
    m_topptekst.reset(annet.m_topptekst->clone());
    m_bunntekst.reset(annet.m_bunntekst->clone());
    // Modified flags are set explicitly so the copy's endret() matches the source's.
    m_tekst->setModified(annet.m_tekst->isModified());
    m_topptekst->setModified(annet.m_topptekst->isModified());
    m_bunntekst->setModified(annet.m_bunntekst->isModified());
    m_sideoppsett = annet.m_sideoppsett;
    m_lesbar = annet.m_lesbar;
    m_melding = annet.m_melding;
    m_opprinnelig = annet.m_opprinnelig;
    m_fraEldreFormat = annet.m_fraEldreFormat;
    m_eldreKilde = annet.m_eldreKilde;
}

void Dokument::settUlesbar(const QByteArray &bytes, const QString &melding)
{
    m_lesbar = false;
    m_melding = melding;
    m_opprinnelig = bytes;
    // The message fills the body but is marked unchanged, so showing it does not count as an edit.
    m_tekst->setPlainText(melding);
    m_tekst->setModified(false);
}

void Dokument::settEldreFormat(const QByteArray &bytes, const QString &tekst, const QString &melding)
{
    m_lesbar = false;
    m_fraEldreFormat = true;
    m_melding = melding;
    m_opprinnelig = bytes;
    m_tekst->setPlainText(tekst);
    m_tekst->setModified(false);
}

bool Dokument::gjorRedigerbar()
{
    if (!m_fraEldreFormat)
        return false;
    // The older bytes move to eldreKilde, and opprinnelig is emptied, so the document no longer
    // counts as holding foreign bytes.
    m_eldreKilde = m_opprinnelig;
    m_opprinnelig.clear();
    m_fraEldreFormat = false;
    m_lesbar = true;
    m_melding.clear();
    // Changed: the next save writes it in our format.
    m_tekst->setModified(true);
    return true;
}

bool Dokument::endret() const
{
    return m_tekst->isModified() || m_topptekst->isModified() || m_bunntekst->isModified();
}

void Dokument::settUendret()
{
    m_tekst->setModified(false);
    m_topptekst->setModified(false);
    m_bunntekst->setModified(false);
}

// A new document with default page settings and one merge field "Innhold" at the start of the
// body. It is marked unchanged, so the generated content does not count as an edit.
Dokument Dokument::sideUtenTopptekst()
{
    Dokument d;
    d.m_sideoppsett = Sideoppsett{};  // the defaults are this page
    QTextCursor markor(&d.tekst());
    Flettefelt innhold;
    innhold.navn = QStringLiteral("Innhold");
    innhold.visningstekst = QStringLiteral("Innhold");
    Flettefelt::settInn(markor, innhold);
    d.settUendret();
    return d;
}
