#include "rtftekst.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringDecoder>

namespace {

// Destinations whose content is not text of the document.
const QSet<QByteArray> &hoppOver()
{
    // These names only count as the first control word of a group. An \author elsewhere is ignored
    // rather than starting a skip.
    static const QSet<QByteArray> grupper {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "listtable", "listoverridetable", "revtbl",
        "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore",
        "filetbl", "object", "fldinst", "header", "headerl", "headerr", "headerf", "footer", "footerl",
        "footerr", "footerf", "footnote", "bkmkstart", "bkmkend", "nonshppict", "shpinst", "pgdsctbl",
        "author", "operator", "title", "subject", "keywords", "comment", "doccomm", "company"};
    return grupper;
}

const QHash<QByteArray, QString> &tegnord()
{
    // Control words that stand for characters. Each is appended after the pending bytes are
    // flushed, so it lands in order with the decoded text.
    static const QHash<QByteArray, QString> ord {
        {"par", QStringLiteral("\n")},      {"line", QStringLiteral("\n")},     {"sect", QStringLiteral("\n")},
        {"page", QStringLiteral("\n")},     {"row", QStringLiteral("\n")},      {"tab", QStringLiteral("\t")},
        {"cell", QStringLiteral("\t")},     {"emdash", QString(QChar(0x2014))}, {"endash", QString(QChar(0x2013))},
        {"bullet", QString(QChar(0x2022))}, {"lquote", QString(QChar(0x2018))}, {"rquote", QString(QChar(0x2019))},
        {"ldblquote", QString(QChar(0x201C))}, {"rdblquote", QString(QChar(0x201D))},
        {"emspace", QStringLiteral(" ")},   {"enspace", QStringLiteral(" ")},   {"qmspace", QStringLiteral(" ")}};
    return ord;
}

struct Tilstand
{
    // hopp is copied into nested groups through the stack, so everything inside a skipped
    // destination is skipped too.
    bool hopp = false;
    int uc = 1;
};

class Leser
{
public:
    // Decoding starts as windows-1252 until \ansicpg, \pc or \pca names another code page.
    explicit Leser(const QByteArray &rtf) : m_rtf(rtf) { settTegnsett(1252); }

    QString les()
    {
        QList<Tilstand> stabel;
        Tilstand t;
        // A group's first control word may make it a skipped destination.
        bool gruppestart = false;
        qsizetype i = 0;
        const qsizetype n = m_rtf.size();
        while (i < n) {
            const char c = m_rtf.at(i);
            if (c == '{') {
                stabel.append(t);
                gruppestart = true;
                m_hoppTegn = 0;
                ++i;
                continue;
            }
            if (c == '}') {
                tom();
                if (!stabel.isEmpty())
                    t = stabel.takeLast();
                // What follows the document's outermost group is not its text.
                if (stabel.isEmpty())
                    break;
                gruppestart = false;
                m_hoppTegn = 0;
                ++i;
                continue;
            }
            if (c == '\r' || c == '\n') {
                ++i;
                continue;
            }
            if (c != '\\') {
                gruppestart = false;
                if (!hoppEtterUnicode() && !t.hopp)
                    m_bytes.append(c);
                ++i;
                continue;
            }
            // A control word or symbol.
            ++i;
            if (i >= n)
                break;
            const char s = m_rtf.at(i);
            if (!isalpha(static_cast<unsigned char>(s))) {
                ++i;
                const bool start = gruppestart;
                gruppestart = false;
                if (s == '*') {
                    // \* only marks a skipped destination when it opens a group, as in {\*\foo
                    // ...}.
                    if (start)
                        t.hopp = true;
                    continue;
                }
                if (s == '\'') {
                    const bool gyldig = i + 2 <= n;
                    bool ok = false;
                    // Two hex digits give one byte in the current code page, so \'e6 adds the byte
                    // 0xE6. With fewer than two bytes left, nothing is consumed. Two non-hex
                    // characters are consumed but add nothing.
                    const int verdi = gyldig ? m_rtf.mid(i, 2).toInt(&ok, 16) : 0;
                    i += gyldig ? 2 : 0;
                    if (ok && !hoppEtterUnicode() && !t.hopp)
                        m_bytes.append(char(verdi));
                    continue;
                }
                if (hoppEtterUnicode() || t.hopp)
                    continue;
                switch (s) {
                case '\\':
                case '{':
                case '}':
                    m_bytes.append(s);
                    break;
                case '~':
                    skriv(QString(QChar(0x00A0)));
                    break;
                case '_':
                    skriv(QStringLiteral("-"));
                    break;
                case '\r':
                case '\n':
                    skriv(QStringLiteral("\n"));
                    break;
                default:
                    break;  // \- and others
                }
                continue;
            }
            const qsizetype ordStart = i;
            while (i < n && isalpha(static_cast<unsigned char>(m_rtf.at(i))))
                ++i;
            const QByteArray ord = m_rtf.mid(ordStart, i - ordStart);
            bool harTall = false;
            int tall = 0;
            const qsizetype tallStart = i;
            if (i < n && (m_rtf.at(i) == '-' || isdigit(static_cast<unsigned char>(m_rtf.at(i))))) {
                ++i;
                while (i < n && isdigit(static_cast<unsigned char>(m_rtf.at(i))))
                    ++i;
                tall = m_rtf.mid(tallStart, i - tallStart).toInt(&harTall);
            }
            // One space after a control word is its delimiter, not text.
            if (i < n && m_rtf.at(i) == ' ')
                ++i;
            const bool start = gruppestart;
            gruppestart = false;
            if (start && hoppOver().contains(ord)) {
                t.hopp = true;
                continue;
            }
            if (ord == "uc") {
                t.uc = harTall ? qMax(0, tall) : 1;
                continue;
            }
            if (ord == "u" && harTall) {
                if (!t.hopp) {
                    tom();
                    // Negative values wrap into the 16-bit range, so -3913 becomes 61623.
                    m_tekst.append(QChar(char16_t(tall < 0 ? tall + 65536 : tall)));
                }
                // hoppEtterUnicode drops the next t.uc characters as the fallback.
                m_hoppTegn = t.uc;
                continue;
            }
            // Code-page and character words are honoured only outside skipped groups and
            // fallbacks.
            if (hoppEtterUnicode() || t.hopp)
                continue;
            if (ord == "ansicpg" && harTall) {
                settTegnsett(tall);
            } else if (ord == "ansi") {
                settTegnsett(1252);
            } else if (ord == "pc") {
                settTegnsett(437);
            } else if (ord == "pca") {
                settTegnsett(850);
            } else if (const auto it = tegnord().constFind(ord); it != tegnord().cend()) {
                skriv(*it);
            }
        }
        tom();
        // Trailing line breaks left by final \par words are removed.
        while (m_tekst.endsWith(QLatin1Char('\n')))
            m_tekst.chop(1);
        return m_tekst;
    }

private:
    // After \uN the next uc characters are its fallback for older readers.
    bool hoppEtterUnicode()
    {
        if (m_hoppTegn <= 0)
            return false;
        --m_hoppTegn;
        return true;
    }

    void settTegnsett(int kodeside)
    {
        tom();
        // The code page is tried as windows-N, then IBMN, then windows-1252, and finally Latin-1,
        // so an unknown page still gives a working decoder.
        m_dekoder = QStringDecoder(QStringLiteral("windows-%1").arg(kodeside).toLatin1().constData());
        if (!m_dekoder.isValid())
            m_dekoder = QStringDecoder(QStringLiteral("IBM%1").arg(kodeside).toLatin1().constData());
        if (!m_dekoder.isValid())
            m_dekoder = QStringDecoder("windows-1252");
        if (!m_dekoder.isValid())
            m_dekoder = QStringDecoder(QStringDecoder::Latin1);
    }

    void skriv(const QString &tekst)
    {
        tom();
        m_tekst.append(tekst);
    }

    // The bytes gathered so far, decoded by the code page.
    void tom()
    {
        if (m_bytes.isEmpty())
            return;
        // Decoding a whole run at once lets multi-byte code pages combine their bytes.
        m_tekst.append(m_dekoder.decode(m_bytes));
        m_bytes.clear();
    }

    // Held by reference, so the byte array must outlive the Leser; tekst uses it only within one
    // call.
    const QByteArray &m_rtf;
    QStringDecoder m_dekoder;
    QByteArray m_bytes;
    QString m_tekst;
    int m_hoppTegn = 0;
};

}

namespace RtfTekst {

bool erRtf(const QByteArray &bytes)
{
    // Only the opening bytes are checked, and leading whitespace is not allowed.
    return bytes.startsWith("{\\rtf");
}

QString tekst(const QByteArray &rtf)
{
    return Leser(rtf).les();
}

}
