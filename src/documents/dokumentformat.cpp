/*
 * Converts a Dokument to bytes and back. Skriver writes body, header and footer as nested tagged
 * pieces through one QDataStream: frames, tables and blocks, with each frame's or cell's content
 * ended by Slutt. Leser rebuilds them with cursors in the same order. Every format passes through
 * renset, so indexes and spans tied to one loaded document never reach the stream. Tab stops are
 * reshaped into numbers on writing and back on reading, and lists are numbered per document in
 * m_lister. last chooses among our format, RTF, plain text and unreadable bytes.
 */
#include "dokumentformat.h"

#include "bilde.h"
#include "feltvisning.h"
#include "rtftekst.h"

#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace {

// Set on both streams, since QDataStream would otherwise encode fonts and formats in the running
// Qt's newest stream version.
constexpr auto Stromversjon = QDataStream::Qt_6_4;

// Stored as bytes, so these values must stay as they are. Slutt closes a frame's or cell's
// content.
enum Del : quint8 { Slutt = 0, Blokk = 1, Tabell = 2, Ramme = 3 };

// The optional sections after the footer.
enum Seksjon : quint8 { EldreKilde = 1 };

// Properties that only tie a format to one loaded document.
QTextFormat renset(QTextFormat f)
{
    // Object indexes point into one document's object list, and Leser::tabell gets cell spans back
    // from mergeCells. Keeping either would tie the bytes to one loaded document.
    f.clearProperty(QTextFormat::ObjectIndex);
    f.clearProperty(QTextFormat::TableCellRowSpan);
    f.clearProperty(QTextFormat::TableCellColumnSpan);
    return f;
}

// Tab stops cannot go through QVariant's stream: they are stored as a list
// of numbers (position, type, position, type, ...) under a property of ours.
constexpr int TabulatorEgenskap = QTextFormat::UserProperty + 120;

// Example: tabs at 50 (left) and 120 (right) become [50, 0, 120, 1]. A format without tab stops is
// returned untouched, so its bytes stay as before.
QTextFormat tabulatorerUt(QTextFormat f)
{
    if (!f.hasProperty(QTextFormat::TabPositions))
        return f;
    QList<double> tall;
    for (const QTextOption::Tab &t : f.toBlockFormat().tabPositions())
        tall << t.position << double(t.type);
    f.clearProperty(QTextFormat::TabPositions);
    f.setProperty(TabulatorEgenskap, QVariant::fromValue(tall));
    return f;
}

// Pairs are read only while both numbers exist, so a trailing odd number is dropped. The result is
// a block format.
QTextFormat tabulatorerInn(QTextFormat f)
{
    if (!f.hasProperty(TabulatorEgenskap))
        return f;
    const QList<double> tall = f.property(TabulatorEgenskap).value<QList<double>>();
    QList<QTextOption::Tab> tabulatorer;
    for (qsizetype i = 0; i + 1 < tall.size(); i += 2)
        tabulatorer << QTextOption::Tab(tall.at(i), QTextOption::TabType(int(tall.at(i + 1))));
    f.clearProperty(TabulatorEgenskap);
    QTextBlockFormat blokk = f.toBlockFormat();
    blokk.setTabPositions(tabulatorer);
    return blokk;
}

// Converting to ARGB32 first encodes every picture from one pixel format. Without a picture under
// that name the bytes are empty, and Leser then adds no resource.
QByteArray png(const QTextDocument &dokument, const QString &navn)
{
    const QVariant ressurs = dokument.resource(QTextDocument::ImageResource, QUrl(navn));
    QImage bilde = ressurs.value<QImage>();
    if (bilde.isNull() && ressurs.canConvert<QPixmap>())
        bilde = ressurs.value<QImage>();
    if (bilde.isNull())
        return {};
    bilde = bilde.convertToFormat(QImage::Format_ARGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bilde.save(&buffer, "PNG");
    return bytes;
}

class Skriver
{
public:
    explicit Skriver(QDataStream &ut) : m_ut(ut) {}

    void dokument(const QTextDocument &d)
    {
        m_lister.clear();
        m_ut << d.defaultFont() << renset(d.rootFrame()->frameFormat());
        ramme(d, d.rootFrame());
    }

private:
    // Writes the children in document order. A table goes through tabell, another frame as a Ramme
    // tag with its format and its content, and a block through blokk. Slutt then tells the reader
    // the frame ends.
    void ramme(const QTextDocument &d, const QTextFrame *r)
    {
        for (auto it = r->begin(); !it.atEnd(); ++it) {
            if (QTextFrame *barn = it.currentFrame()) {
                if (auto *tabell = qobject_cast<QTextTable *>(barn))
                    this->tabell(d, tabell);
                else {
                    m_ut << quint8(Ramme) << renset(barn->frameFormat());
                    ramme(d, barn);
                }
            } else {
                blokk(d, it.currentBlock());
            }
        }
        m_ut << quint8(Slutt);
    }

    void tabell(const QTextDocument &d, const QTextTable *t)
    {
        // The counts let the reader create the whole grid before merging; Leser rejects a count of
        // zero or less.
        m_ut << quint8(Tabell) << renset(t->format()) << qint32(t->rows()) << qint32(t->columns());
        // The merged cells first, so the reader can shape the table before
        // filling it; a merged cell is then written once, at its top-left corner.
        QList<QTextTableCell> celler;
        // cellAt gives the merged cell for every position it covers, so a cell is kept only where
        // its own row and column match. Example: a cell spanning rows 0 and 1 is kept at (0,0) and
        // skipped at (1,0).
        for (int rad = 0; rad < t->rows(); ++rad)
            for (int kol = 0; kol < t->columns(); ++kol) {
                const QTextTableCell celle = t->cellAt(rad, kol);
                if (celle.row() == rad && celle.column() == kol)
                    celler.append(celle);
            }
        for (const QTextTableCell &celle : celler)
            if (celle.rowSpan() > 1 || celle.columnSpan() > 1)
                m_ut << qint32(celle.row()) << qint32(celle.column()) << qint32(celle.rowSpan())
                     << qint32(celle.columnSpan());
        m_ut << qint32(-1);
        for (const QTextTableCell &celle : celler) {
            m_ut << qint32(celle.row()) << qint32(celle.column()) << renset(celle.format());
            for (auto it = celle.begin(); !it.atEnd(); ++it) {
                if (QTextFrame *barn = it.currentFrame()) {
                    if (auto *indre = qobject_cast<QTextTable *>(barn))
                        tabell(d, indre);
                    else {
                        m_ut << quint8(Ramme) << renset(barn->frameFormat());
                        ramme(d, barn);
                    }
                } else {
                    blokk(d, it.currentBlock());
                }
            }
            m_ut << quint8(Slutt);
        }
        m_ut << qint32(-1);
    }

    void blokk(const QTextDocument &d, const QTextBlock &b)
    {
        // The list entry follows the two formats. It is -1 for no list; otherwise the list's
        // number, then true and the list's format when the list is first met in this document, or
        // false when it was written before.
        m_ut << quint8(Blokk) << tabulatorerUt(renset(b.blockFormat())) << renset(b.charFormat());
        qint32 liste = -1;
        if (QTextList *l = b.textList()) {
            liste = qint32(m_lister.indexOf(l));
            if (liste < 0) {
                m_lister.append(l);
                m_ut << qint32(m_lister.size() - 1) << true << renset(l->format());
            } else {
                m_ut << liste << false;
            }
        } else {
            m_ut << liste;
        }
        // Runs of text; the shown brackets are left out and runs the brackets
        // split are joined again, so a shown document stores as an unshown one.
        QList<QPair<QString, QTextFormat>> biter;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment bit = it.fragment();
            if (Feltvisning::erKlamme(bit.charFormat()))
                continue;
            // utenVisning puts back each run's own background, so the colour Feltvisning shows
            // never reaches the bytes.
            QTextFormat f = renset(Feltvisning::utenVisning(bit.charFormat()));
            // A floating picture keeps its place as a property of its own.
            if (f.isImageFormat())
                f = renset(Bilde::medPlassering(d, bit.charFormat().toImageFormat()));
            // Picture runs never join: each is followed by its own PNG, and Leser inserts one
            // picture per character of the run's text.
            if (!biter.isEmpty() && biter.last().second == f && !f.isImageFormat())
                biter.last().first += bit.text();
            else
                biter.append({bit.text(), f});
        }
        m_ut << qint32(biter.size());
        for (const auto &[tekst, f] : biter) {
            m_ut << tekst << f;
            if (f.isImageFormat())
                m_ut << png(d, f.toImageFormat().name());
        }
    }

    QDataStream &m_ut;
    // Lists met in the current document; a list's number in the stream is its index here.
    QList<QTextList *> m_lister;
};

// Reads back what Skriver wrote. A failed read or an unknown tag stops it with the document partly
// built, and last then treats the whole blob as unreadable.
class Leser
{
public:
    explicit Leser(QDataStream &inn) : m_inn(inn) {}

    void dokument(QTextDocument &d)
    {
        m_lister.clear();
        QFont skrift;
        QTextFormat rot;
        m_inn >> skrift >> rot;
        d.setDefaultFont(skrift);
        d.rootFrame()->setFrameFormat(rot.toFrameFormat());
        QTextCursor markor(&d);
        innhold(d, markor, Ledig::Dokumentstart);
    }

private:
    // The empty block the next block may take over: the document's first, or one that
    // a cell, a frame or the end of one made. The latter's character format
    // belongs to the cell or frame, so a block that takes it over leaves it.
    enum class Ledig { Nei, Dokumentstart, Ramme };

    // Reads pieces until Slutt, starting in an empty block that the first
    // block takes over.
    void innhold(QTextDocument &d, QTextCursor &markor, Ledig start)
    {
        // Only the first block after the start, after a table or after a frame takes over the
        // empty block there; later blocks insert new ones.
        Ledig blokkLedig = start;
        for (;;) {
            quint8 del = Slutt;
            m_inn >> del;
            // A failed read leaves del at Slutt and the status not Ok, so a cut-off stream ends
            // every nesting level in turn.
            if (m_inn.status() != QDataStream::Ok || del == Slutt)
                return;
            if (del == Blokk) {
                blokk(d, markor, blokkLedig);
                blokkLedig = Ledig::Nei;
            } else if (del == Tabell) {
                tabell(d, markor);
                // A table is followed by an empty block, and tabell moves the cursor into it for
                // the next block to take over.
                blokkLedig = Ledig::Ramme;
            } else if (del == Ramme) {
                QTextFormat f;
                m_inn >> f;
                QTextFrame *r = markor.insertFrame(f.toFrameFormat());
                QTextCursor indre = r->firstCursorPosition();
                innhold(d, indre, Ledig::Ramme);
                markor = r->lastCursorPosition();
                markor.movePosition(QTextCursor::NextBlock);
                blokkLedig = Ledig::Ramme;
            } else {
                m_inn.setStatus(QDataStream::ReadCorruptData);
                return;
            }
        }
    }

    void tabell(QTextDocument &d, QTextCursor &markor)
    {
        QTextFormat f;
        qint32 rader = 0, kolonner = 0;
        m_inn >> f >> rader >> kolonner;
        if (rader <= 0 || kolonner <= 0 || m_inn.status() != QDataStream::Ok) {
            m_inn.setStatus(QDataStream::ReadCorruptData);
            return;
        }
        QTextTable *t = markor.insertTable(rader, kolonner, f.toTableFormat());
        for (;;) {
            qint32 rad = -1, kol = 0, radSpenn = 1, kolSpenn = 1;
            m_inn >> rad;
            if (rad < 0 || m_inn.status() != QDataStream::Ok)
                break;
            m_inn >> kol >> radSpenn >> kolSpenn;
            // All merges happen before any cell is filled, in Skriver's order, so cellAt below
            // finds each merged cell at its stored corner.
            t->mergeCells(rad, kol, radSpenn, kolSpenn);
        }
        for (;;) {
            qint32 rad = -1, kol = 0;
            m_inn >> rad;
            if (rad < 0 || m_inn.status() != QDataStream::Ok)
                break;
            QTextFormat celleformat;
            m_inn >> kol >> celleformat;
            QTextTableCell celle = t->cellAt(rad, kol);
            // The stored format has no spans because renset dropped them, so the spans mergeCells
            // gave the cell are copied in before setFormat.
            QTextCharFormat cf = celleformat.toCharFormat();
            cf.setTableCellRowSpan(celle.rowSpan());
            cf.setTableCellColumnSpan(celle.columnSpan());
            celle.setFormat(cf);
            QTextCursor indre = celle.firstCursorPosition();
            innhold(d, indre, Ledig::Ramme);
        }
        markor = t->lastCursorPosition();
        markor.movePosition(QTextCursor::NextBlock);
    }

    void blokk(QTextDocument &d, QTextCursor &markor, Ledig blokkLedig)
    {
        QTextFormat blokkformat, tegnformat;
        qint32 liste = -1;
        m_inn >> blokkformat >> tegnformat >> liste;
        blokkformat = tabulatorerInn(blokkformat);
        if (blokkLedig != Ledig::Nei) {
            markor.setBlockFormat(blokkformat.toBlockFormat());
            if (blokkLedig == Ledig::Dokumentstart)
                markor.setBlockCharFormat(tegnformat.toCharFormat());
        } else {
            markor.insertBlock(blokkformat.toBlockFormat(), tegnformat.toCharFormat());
        }
        // A new list is created with this block as its first item and takes the next index in
        // m_lister, matching the number Skriver gave; later blocks join it by that number. A
        // number beyond the lists read so far is ignored.
        if (liste >= 0) {
            bool ny = false;
            m_inn >> ny;
            if (ny) {
                QTextFormat listeformat;
                m_inn >> listeformat;
                m_lister.append(markor.createList(listeformat.toListFormat()));
            } else if (liste < m_lister.size()) {
                m_lister.at(liste)->add(markor.block());
            }
        }
        qint32 antall = 0;
        m_inn >> antall;
        for (qint32 i = 0; i < antall && m_inn.status() == QDataStream::Ok; ++i) {
            QString tekst;
            QTextFormat f;
            m_inn >> tekst >> f;
            if (f.isImageFormat()) {
                QByteArray bytes;
                m_inn >> bytes;
                const QTextImageFormat bildeformat = f.toImageFormat();
                if (!bytes.isEmpty())
                    d.addResource(QTextDocument::ImageResource, QUrl(bildeformat.name()), QImage::fromData(bytes, "PNG"));
                for (qsizetype n = 0; n < tekst.size(); ++n)
                    Bilde::settInnFormat(markor, bildeformat, Bilde::lagretPlassering(bildeformat));
            } else {
                markor.insertText(tekst, f.toCharFormat());
            }
        }
    }

    QDataStream &m_inn;
    QList<QTextList *> m_lister;
};

// Any control byte other than tab, newline, carriage return and form feed makes the bytes binary.
// Bytes of 0x80 and up pass, so UTF-8 and one-byte texts both count as text.
bool erRenTekst(const QByteArray &bytes)
{
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f')
            return false;
    }
    // Other programs' rich text is not plain text, even if it is all letters.
    return !bytes.startsWith("{\\rtf") && !bytes.startsWith("<!WPTools");
}

}

namespace Dokumentformat {

bool erEgetFormat(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArray(Signatur));
}

QByteArray lagre(const Dokument &dokument)
{
    // An unreadable document, or an unchanged one that came from other bytes, gives those bytes
    // back. A null opprinnelig means the document is ours or new, and it is written afresh.
    if (!dokument.lesbar() || (!dokument.opprinnelig().isNull() && !dokument.endret()))
        return dokument.opprinnelig();
    QByteArray bytes;
    QDataStream ut(&bytes, QIODevice::WriteOnly);
    ut.setVersion(Stromversjon);
    ut.writeRawData(Signatur, int(sizeof(Signatur) - 1));
    ut << Versjon << dokument.sideoppsett();
    Skriver skriver(ut);
    skriver.dokument(dokument.tekst());
    skriver.dokument(dokument.topptekst());
    skriver.dokument(dokument.bunntekst());
    // Written only when there is an older source, so a document without one ends after the footer
    // as before.
    if (!dokument.eldreKilde().isEmpty())
        ut << quint8(EldreKilde) << dokument.eldreKilde();
    return bytes;
}

Dokument last(const QByteArray &bytes)
{
    Dokument dokument;
    if (bytes.isEmpty()) {
        return dokument;
    }
    if (erEgetFormat(bytes)) {
        QDataStream inn(bytes);
        inn.setVersion(Stromversjon);
        inn.skipRawData(int(sizeof(Signatur) - 1));
        quint32 versjon = 0;
        inn >> versjon;
        if (versjon >= 1 && versjon <= Versjon) {
            Sideoppsett oppsett;
            inn >> oppsett;
            dokument.sideoppsett() = oppsett;
            Leser leser(inn);
            leser.dokument(dokument.tekst());
            leser.dokument(dokument.topptekst());
            leser.dokument(dokument.bunntekst());
            // A section tag follows the footer. An unknown tag is read and ignored, and anything
            // after it is left unread.
            if (inn.status() == QDataStream::Ok && !inn.atEnd()) {
                quint8 seksjon = 0;
                inn >> seksjon;
                if (seksjon == EldreKilde) {
                    QByteArray kilde;
                    inn >> kilde;
                    dokument.settEldreKilde(kilde);
                }
            }
            // Only a cleanly read stream gives the document. Otherwise a fresh unreadable document
            // keeps the bytes, and what was half built is dropped.
            if (inn.status() == QDataStream::Ok) {
                dokument.settUendret();
                return dokument;
            }
        }
        Dokument ulesbart;
        ulesbart.settUlesbar(bytes, UlesbarMelding);
        return ulesbart;
    }
    if (RtfTekst::erRtf(bytes)) {
        dokument.settEldreFormat(bytes, RtfTekst::tekst(bytes), EldreFormatMelding);
        return dokument;
    }
    if (erRenTekst(bytes)) {
        // If any sequence is not valid UTF-8, the whole blob is read as Latin-1 instead, where
        // every byte is a character.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString tekst = utf8(bytes);
        if (utf8.hasError())
            tekst = QString::fromLatin1(bytes);
        tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        dokument.tekst().setPlainText(tekst);
        // The original bytes are kept, so an unchanged text saves back exactly as it came.
        dokument.settOpprinnelig(bytes);
        dokument.settUendret();
        return dokument;
    }
    dokument.settUlesbar(bytes, UlesbarMelding);
    return dokument;
}

}
