/*
 * Checks spelling per paragraph and caches the result in the paragraph's user data as a Stavefunn,
 * which holds the text it was made for and the misspelt words. feil() returns the cache while the
 * text matches and checks again otherwise. contentsChange checks the touched paragraphs again and,
 * after a single word-ending character, queues an autocorrection. Learning or ignoring a word
 * checks again only the paragraphs whose cache held it, then signals them for repainting.
 */
#include "stavekontroll.h"

#include "ordkilde.h"

#include <QTextBlockUserData>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// What the check found in a paragraph, and for which text.
class Stavefunn : public QTextBlockUserData
{
public:
    QString tekst;
    QList<Ordforekomst> feil;
};

Stavefunn *funn(const QTextBlock &avsnitt)
{
    return dynamic_cast<Stavefunn *>(avsnitt.userData());
}

// A hyphen, an apostrophe or U+2019 counts as part of a word, so typing one never ends a word.
bool avslutterOrd(QChar c)
{
    return c.isSpace() || c == QChar::ParagraphSeparator
        || (c.isPunct() && c != QLatin1Char('-') && c != QLatin1Char('\'') && c != QChar(0x2019));
}

}

Stavekontroll::Stavekontroll(QTextDocument &dokument, Ordkilde &ordkilde, QObject *parent)
    : QObject(parent), m_dokument(&dokument), m_ordkilde(ordkilde)
{
    // A document reports its changes only once it has a layout; an editor's
    // always has, one made in memory gets it here.
    dokument.documentLayout();
    connect(&dokument, &QTextDocument::contentsChange, this, &Stavekontroll::innholdEndret);
}

Stavekontroll::~Stavekontroll()
{
    // What this check found is of no use to a later one with another source.
    if (!m_dokument)
        return;
    // Only Stavefunn data is removed; user data of any other kind stays on the paragraph.
    for (QTextBlock b = m_dokument->begin(); b.isValid(); b = b.next())
        if (funn(b))
            b.setUserData(nullptr);
}

void Stavekontroll::settAktiv(bool aktiv)
{
    // Setting the same value emits no signal.
    if (aktiv == m_aktiv)
        return;
    m_aktiv = aktiv;
    emit altEndret();
}

QList<Ordforekomst> Stavekontroll::sjekk(const QTextBlock &avsnitt)
{
    QList<Ordforekomst> feil;
    for (const Ordforekomst &o : Ordoppdeling::ord(avsnitt))
        if (!m_ordkilde.kjent(o.ord))
            feil << o;
    Stavefunn *f = funn(avsnitt);
    // User data of another kind is never replaced. Such a paragraph is checked but not cached, so
    // every feil() call checks it anew.
    if (!f && !avsnitt.userData()) {
        f = new Stavefunn;
        // setUserData is not const, so it is called on a copy of the block handle. The document
        // owns the data from then on.
        QTextBlock(avsnitt).setUserData(f);
    }
    if (f) {
        f->tekst = avsnitt.text();
        f->feil = feil;
    }
    return feil;
}

QList<Ordforekomst> Stavekontroll::feil(const QTextBlock &avsnitt)
{
    if (!m_aktiv || !avsnitt.isValid())
        return {};
    // The cache holds only while its stored text equals the paragraph's current text.
    if (const Stavefunn *f = funn(avsnitt); f && f->tekst == avsnitt.text())
        return f->feil;
    return sjekk(avsnitt);
}

void Stavekontroll::innholdEndret(int posisjon, int fjernet, int lagtTil)
{
    if (!m_aktiv || !m_dokument)
        return;
    // For example, 3 characters added at 10 cover the paragraphs from the one holding 10 to the
    // one holding 13. Removed text is gone, so `fjernet` plays no part here.
    const QTextBlock forste = m_dokument->findBlock(posisjon);
    const QTextBlock siste = m_dokument->findBlock(posisjon + lagtTil);
    for (QTextBlock b = forste; b.isValid(); b = b.next()) {
        feil(b);
        if (b == siste)
            break;
    }
    // Only one character added with none removed counts as typing; a paste of several characters
    // never autocorrects.
    if (m_autokorrigering && fjernet == 0 && lagtTil == 1) {
        const QChar c = m_dokument->characterAt(posisjon);
        if (avslutterOrd(c)) {
            // The document may not be changed while it reports a change.
            QMetaObject::invokeMethod(this, [this, posisjon] { autokorriger(posisjon); }, Qt::QueuedConnection);
        }
    }
}

int Stavekontroll::sjekkAlt()
{
    if (!m_aktiv || !m_dokument)
        return 0;
    int antall = 0;
    for (QTextBlock b = m_dokument->begin(); b.isValid(); b = b.next())
        antall += sjekk(b).size();
    return antall;
}

std::optional<Feilstaving> Stavekontroll::feilVed(int posisjon)
{
    if (!m_dokument)
        return std::nullopt;
    const QTextBlock b = m_dokument->findBlock(posisjon);
    const int iAvsnitt = posisjon - b.position();
    for (const Ordforekomst &o : feil(b))
        if (iAvsnitt >= o.start && iAvsnitt <= o.start + o.lengde)
            return Feilstaving{b.position() + o.start, o.lengde, o.ord};
    return std::nullopt;
}

QStringList Stavekontroll::forslag(const QString &ord)
{
    return m_ordkilde.forslag(ord);
}

void Stavekontroll::erstatt(const Feilstaving &feil, const QString &nyttOrd)
{
    if (!m_dokument)
        return;
    QTextCursor m(m_dokument);
    m.setPosition(feil.posisjon);
    m.setPosition(feil.posisjon + feil.lengde, QTextCursor::KeepAnchor);
    // If the text at that place no longer matches the word, for example after an edit, nothing is
    // replaced.
    if (m.selectedText() != feil.ord)
        return;
    // The format of the word's first character, not of what stands before it.
    QTextCursor forste(m_dokument);
    forste.setPosition(feil.posisjon + 1);
    m.insertText(nyttOrd, forste.charFormat());
}

void Stavekontroll::sjekkIgjenMed(const QString &ord)
{
    if (!m_dokument)
        return;
    for (QTextBlock b = m_dokument->begin(); b.isValid(); b = b.next()) {
        const Stavefunn *f = funn(b);
        if (!f)
            continue;
        // Only paragraphs whose cached result held the word are checked again and repainted.
        const bool hadde = std::any_of(f->feil.cbegin(), f->feil.cend(), [&](const Ordforekomst &o) { return o.ord == ord; });
        if (hadde) {
            sjekk(b);
            emit avsnittEndret(b);
        }
    }
}

bool Stavekontroll::leggTilIOrdliste(const QString &ord, QString *feil)
{
    if (!m_ordkilde.leggTil(ord, feil))
        return false;
    sjekkIgjenMed(ord);
    return true;
}

void Stavekontroll::ignorerAlle(const QString &ord)
{
    m_ordkilde.ignorer(ord);
    sjekkIgjenMed(ord);
}

bool Stavekontroll::autokorriger(int posisjon)
{
    if (!m_aktiv || !m_dokument || posisjon <= 0)
        return false;
    // `posisjon` is the place of the ending character, so posisjon - 1 lies in the word's
    // paragraph. For example, "hei" at the start of a paragraph followed by a space typed at 3
    // gives slutt 3, which matches start 0 plus length 3.
    const QTextBlock b = m_dokument->findBlock(posisjon - 1);
    const int slutt = posisjon - b.position();
    for (const Ordforekomst &o : feil(b)) {
        if (o.start + o.lengde != slutt)
            continue;
        const QStringList f = m_ordkilde.forslag(o.ord);
        // With no suggestions or several, it stops at once: only one word can end at this place.
        if (f.size() != 1)
            return false;
        erstatt({b.position() + o.start, o.lengde, o.ord}, f.constFirst());
        return true;
    }
    return false;
}
