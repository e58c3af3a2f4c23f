/*
 * Moves documents between the editor and files. bytes and lagre write the program's own format,
 * with the file replaced whole through QSaveFile. lagreSom picks a writer from the file ending,
 * and apne reads by content as well as by ending, clearing opprinnelig on what
 * Dokumentformat::last returns so a later save writes our format.
 */
#include "eksterntdokument.h"

#include "dokumentformat.h"

#include "pdfeksport.h"
#include "rtftekst.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextDocumentWriter>

namespace Eksterntdokument {

QByteArray bytes(const Dokument &dokument)
{
    // An unreadable document can only go back out as the bytes it keeps.
    if (!dokument.lesbar() && !dokument.opprinnelig().isNull())
        return dokument.opprinnelig();
    // Our own format, also for an untouched plain text: a file of ours then
    // opens the same again.
    Dokument kopi = dokument;
    // Clearing opprinnelig on a copy makes lagre write our format instead of returning the
    // original bytes, and leaves the caller's document as it is.
    kopi.settOpprinnelig({});
    return Dokumentformat::lagre(kopi);
}

QString lagre(const Dokument &dokument, const QString &fil)
{
    QSaveFile ut(fil);
    if (!ut.open(QIODevice::WriteOnly))
        return QStringLiteral("Kan ikke skrive filen ") + fil + QStringLiteral(": ") + ut.errorString();
    const QByteArray innhold = bytes(dokument);
    // After a short write or a failed commit the old file stays in place, since QSaveFile replaces
    // it only on commit.
    if (ut.write(innhold) != innhold.size() || !ut.commit())
        return QStringLiteral("Kan ikke skrive filen ") + fil + QStringLiteral(": ") + ut.errorString();
    return {};
}

Filtype filtype(const QString &fil)
{
    const QString ending = QFileInfo(fil).suffix().toLower();
    if (ending == QLatin1String("odt"))
        return Filtype::Odf;
    if (ending == QLatin1String("html") || ending == QLatin1String("htm"))
        return Filtype::Html;
    if (ending == QLatin1String("pdf"))
        return Filtype::Pdf;
    if (ending == QLatin1String("md"))
        return Filtype::Markdown;
    if (ending == QLatin1String("txt"))
        return Filtype::Tekst;
    return Filtype::Eget;
}

bool beholderFlettefelt(Filtype type)
{
    return type == Filtype::Eget;
}

QString lagreSom(const Dokument &dokument, const QString &fil)
{
    const Filtype type = filtype(fil);
    // An unreadable document has no text to convert, so it goes out as its bytes even under
    // another ending.
    if (type == Filtype::Eget || !dokument.lesbar())
        return lagre(dokument, fil);
    if (type == Filtype::Pdf) {
        const Pdfeksport::Resultat r = Pdfeksport::lagre(dokument, fil);
        return r.ok ? QString() : r.melding;
    }
    QByteArray innhold;
    if (type == Filtype::Odf) {
        QBuffer buffer(&innhold);
        // Only the body is exported; header, footer and page settings stay behind, as
        // FlettefeltAdvarsel tells.
        QTextDocumentWriter skriver(&buffer, "odf");
        if (!skriver.write(&dokument.tekst()))
            return QStringLiteral("Kan ikke skrive filen ") + fil + QStringLiteral(" som OpenDocument-tekst.");
    } else if (type == Filtype::Markdown) {
        innhold = dokument.tekst().toMarkdown().toUtf8();
    } else if (type == Filtype::Tekst) {
        innhold = dokument.tekst().toPlainText().toUtf8();
    } else {
        innhold = dokument.tekst().toHtml().toUtf8();
    }
    QSaveFile ut(fil);
    if (!ut.open(QIODevice::WriteOnly) || ut.write(innhold) != innhold.size() || !ut.commit())
        return QStringLiteral("Kan ikke skrive filen ") + fil + QStringLiteral(": ") + ut.errorString();
    return {};
}

Apnet apne(const QString &fil)
{
    QFile inn(fil);
    if (!inn.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("Kan ikke åpne filen ") + fil + QStringLiteral(": ") + inn.errorString()};
    const QByteArray innhold = inn.readAll();
    const Filtype type = filtype(fil);
    // The signature is checked before the ending, so a file of ours named .html or .md still opens
    // as ours.
    if (!Dokumentformat::erEgetFormat(innhold) && (type == Filtype::Html || type == Filtype::Markdown)) {
        Dokument d;
        if (type == Filtype::Html)
            d.tekst().setHtml(QString::fromUtf8(innhold));
        else
            d.tekst().setMarkdown(QString::fromUtf8(innhold));
        return {d, {}};
    }
    if (type == Filtype::Odf || type == Filtype::Pdf)
        return {std::nullopt, QStringLiteral("Filer av denne typen kan ikke åpnes i editoren: ") + fil};
    // RTF opens as plain text in an editable document, not in the older-document form last would
    // give.
    if (RtfTekst::erRtf(innhold)) {
        Dokument d;
        d.tekst().setPlainText(RtfTekst::tekst(innhold));
        return {d, {}};
    }
    Dokument d = Dokumentformat::last(innhold);
    // Cleared so that an opened plain text is written in our format once saved.
    d.settOpprinnelig({});
    if (!d.lesbar())
        return {std::nullopt, QStringLiteral("Filen er i et format programmet ikke kan lese: ") + fil};
    return {d, {}};
}

}
