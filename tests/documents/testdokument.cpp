/*
 * Builds small test documents from a pattern string and turns documents back into text that tests
 * can compare. skriv clears the document and writes the text between brace matches as paragraphs.
 * It inserts each match as a merge field through Flettefelt::settInn. vis and merker read the
 * fields back through Flettefelter::finn.
 */
#include "testdokument.h"

#include "documents/flettefelt.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace Testdokument {

void skriv(QTextDocument &dokument, const QString &mal)
{
    dokument.clear();
    QTextCursor markor(&dokument);
    // Capture 1 is the name, 2 the digits of the limit, 3 the value after "=" and 4 the "!"; for
    // example "{Navn=x!}" gives name Navn, value x and the merged marker.
    static const QRegularExpression felt(QStringLiteral(R"(\{([^}:=]+)(?::(\d+))?(?:=([^}!]*)(!)?)?\})"));
    qsizetype fra = 0;
    auto tekst = [&](QStringView t) {
        const QStringList avsnitt = t.toString().split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < avsnitt.size(); ++i) {
            if (i > 0)
                markor.insertBlock();
            markor.insertText(avsnitt.at(i));
        }
    };
    for (auto it = felt.globalMatch(mal); it.hasNext();) {
        const auto m = it.next();
        tekst(QStringView(mal).mid(fra, m.capturedStart() - fra));
        Flettefelt f;
        f.navn = m.captured(1);
        f.visningstekst = f.navn;
        // When no limit is written the capture is empty, and toInt turns it into 0.
        f.grense = m.captured(2).toInt();
        // The test is hasCaptured rather than emptiness, so "{Navn=}" shows an empty value instead
        // of falling back to the name.
        if (m.hasCaptured(3))
            f.visningstekst = m.captured(3);
        if (!m.captured(4).isEmpty())
            f.merke = Flettefelt::Flettet;
        Flettefelt::settInn(markor, f);
        fra = m.capturedEnd();
    }
    tekst(QStringView(mal).mid(fra));
}

QString vis(const QTextDocument &dokument)
{
    const QList<Feltforekomst> felter = Flettefelter::finn(dokument);
    QString ut;
    for (QTextBlock b = dokument.begin(); b.isValid(); b = b.next()) {
        if (b != dokument.begin())
            ut += QLatin1Char('\n');
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment bit = it.fragment();
            QString t = bit.text();
            if (const auto f = Flettefelt::fra(bit.charFormat())) {
                // A fragment gets "[" unless an occurrence with the same field id starts before it
                // and reaches it. This way a field split over several fragments is bracketed only
                // once.
                const bool forst = std::none_of(felter.cbegin(), felter.cend(), [&](const Feltforekomst &x) {
                    return x.start < bit.position() && x.slutt >= bit.position() && x.felt.id == f->id;
                });
                const bool sist = std::any_of(felter.cbegin(), felter.cend(), [&](const Feltforekomst &x) {
                    return x.slutt == bit.position() + bit.length() && x.felt.id == f->id;
                });
                t.remove(Flettefelt::Plassholder);
                t = (forst ? QStringLiteral("[") : QString()) + t + (sist ? QStringLiteral("]") : QString());
            }
            ut += t;
        }
    }
    // Line breaks inside a paragraph come out the same as paragraph breaks.
    ut.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return ut;
}

QStringList merker(const QTextDocument &dokument)
{
    QStringList ut;
    for (const Feltforekomst &f : Flettefelter::finn(dokument))
        ut << f.felt.merke;
    return ut;
}

}
