/*
 * Builds the seed file of system templates from a source folder. seedfil reads maler.tsv, and for
 * each data row it passes that row's HTML file to lag. lag turns the HTML into a document on the
 * standard page, with merge fields in place of the marks. The document is then saved with
 * Dokumentformat and base64-encoded in place of the Fil column. A missing file or malformed row
 * ends the build with nullopt and a message in *feil, and nothing partial is returned.
 */
#include "systemmalkilde.h"

#include "dokumentformat.h"
#include "malfelter.h"
#include "standarddokument.h"

#include "foundation/standardstilark.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace Systemmalkilde {

Dokument lag(const QString &html)
{
    Dokument d = Standarddokument::lag();
    QTextCursor markor(&d.tekst());
    // Selecting the whole document makes insertFragment replace the default text, while the page
    // set up by Standarddokument stays.
    markor.select(QTextCursor::Document);
    markor.insertFragment(QTextDocumentFragment::fromHtml(html, &d.tekst()));
    // Each mark becomes the field a template editor inserts for that name.
    static const QRegularExpression merke(QStringLiteral("\\{\\{([A-Za-z]+)\\}\\}"));
    // Each search starts at the previous match's cursor, and the loop ends when find returns a
    // null cursor. Only ASCII letters count, so "{{Navn1}}" stays plain text.
    for (QTextCursor funn = d.tekst().find(merke); !funn.isNull(); funn = d.tekst().find(merke, funn)) {
        // The selection is the whole mark, e.g. "{{Fritekst}}"; matching it again yields the name
        // "Fritekst".
        const QString navn = merke.match(funn.selectedText()).captured(1);
        funn.removeSelectedText();
        Flettefelt::settInn(funn, Malfelter::flettefelt({navn, {}, 0}));
    }
    // The style set is applied once all fields are in; settUendret keeps the freshly built
    // template from counting as edited.
    Standardstilark::samling().brukPa(d.tekst());
    d.settUendret();
    return d;
}

std::optional<QByteArray> seedfil(const QString &mappe, QString *feil)
{
    const QDir dir(mappe);
    QFile liste(dir.filePath(QStringLiteral("maler.tsv")));
    if (!liste.open(QIODevice::ReadOnly)) {
        *feil = QStringLiteral("Kan ikke lese %1: %2").arg(liste.fileName(), liste.errorString());
        return std::nullopt;
    }
    QByteArray ut = "# Systemmalene. Laget av data/systemmaler (maler.tsv og malenes HTML); Innhold er\n"
                    "# dokumentet i programmets eget format, base64-kodet. Endres i kildene, ikke her.\n";
    QStringList kolonner;
    const QStringList linjer = QString::fromUtf8(liste.readAll()).split(QLatin1Char('\n'));
    for (const QString &linje : linjer) {
        // Blank and '#' lines are skipped anywhere, before the header too.
        if (linje.trimmed().isEmpty() || linje.startsWith(QLatin1Char('#')))
            continue;
        const QStringList felt = linje.split(QLatin1Char('\t'));
        // The first kept line is the header, e.g. "Id\t…\tFil", which is written out as
        // "Id\t…\tInnhold".
        if (kolonner.isEmpty()) {
            kolonner = felt;
            if (kolonner.last() != QLatin1String("Fil")) {
                *feil = QStringLiteral("maler.tsv: siste kolonne skal være Fil.");
                return std::nullopt;
            }
            ut += (kolonner.mid(0, kolonner.size() - 1).join(QLatin1Char('\t')) + QStringLiteral("\tInnhold\n")).toUtf8();
            continue;
        }
        // Every data row needs exactly the header's field count.
        if (felt.size() != kolonner.size()) {
            *feil = QStringLiteral("maler.tsv: feil antall felt i «%1».").arg(linje);
            return std::nullopt;
        }
        QFile kilde(dir.filePath(felt.last()));
        if (!kilde.open(QIODevice::ReadOnly)) {
            *feil = QStringLiteral("Kan ikke lese %1: %2").arg(kilde.fileName(), kilde.errorString());
            return std::nullopt;
        }
        const QByteArray innhold = Dokumentformat::lagre(lag(QString::fromUtf8(kilde.readAll())));
        // The row keeps all fields but the last, then gets "base64:" and the encoded document.
        ut += (felt.mid(0, felt.size() - 1).join(QLatin1Char('\t')) + QStringLiteral("\tbase64:")).toUtf8()
            + innhold.toBase64() + '\n';
    }
    return ut;
}

}
