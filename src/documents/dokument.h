#pragma once

#include "sideoppsett.h"

#include <QByteArray>
#include <QString>
#include <QTextDocument>

#include <memory>

// A stored text: body, header and footer as rich text, and the page settings.
// A document loaded from a blob the program cannot read keeps that blob's
// bytes unchanged, is read-only and is not printed.
class Dokument
{
public:
    Dokument();
    Dokument(const Dokument &annet);
    Dokument &operator=(const Dokument &annet);
    ~Dokument();

    QTextDocument &tekst() { return *m_tekst; }
    const QTextDocument &tekst() const { return *m_tekst; }
    QTextDocument &topptekst() { return *m_topptekst; }
    const QTextDocument &topptekst() const { return *m_topptekst; }
    QTextDocument &bunntekst() { return *m_bunntekst; }
    const QTextDocument &bunntekst() const { return *m_bunntekst; }

    Sideoppsett &sideoppsett() { return m_sideoppsett; }
    const Sideoppsett &sideoppsett() const { return m_sideoppsett; }

    // Readable: in our own format or plain text. An unreadable document shows
    // `melding`, may not be edited or printed, and stores `opprinnelig`.
    bool lesbar() const { return m_lesbar; }
    bool kanSkrivesUt() const { return m_lesbar; }
    QString melding() const { return m_melding; }
    // The stored bytes when the document did not come in our own format.
    const QByteArray &opprinnelig() const { return m_opprinnelig; }
    void settUlesbar(const QByteArray &bytes, const QString &melding);
    void settOpprinnelig(const QByteArray &bytes) { m_opprinnelig = bytes; }

    // A text from an older document (RTF): its plain text is shown read-only
    // under `melding`, and the stored bytes stay as they are until the user
    // makes it editable. It then becomes a document of ours that keeps the
    // older document's bytes inside it (eldreKilde).
    bool fraEldreFormat() const { return m_fraEldreFormat; }
    void settEldreFormat(const QByteArray &bytes, const QString &tekst, const QString &melding);
    // False when the document did not come from an older format.
    bool gjorRedigerbar();
    const QByteArray &eldreKilde() const { return m_eldreKilde; }
    void settEldreKilde(const QByteArray &bytes) { m_eldreKilde = bytes; }

    // Whether any of body, header or footer was changed since loading.
    bool endret() const;
    void settUendret();

    // The page the content goes on when printed without header: A4 upright,
    // margins left 1077, right 567, top 850, bottom 567 twips, header and
    // footer 720 from the edge, tab stops every 720 twips, and one merge field
    // "Innhold".
    static Dokument sideUtenTopptekst();

private:
    void kopier(const Dokument &annet);

    std::unique_ptr<QTextDocument> m_tekst;
    std::unique_ptr<QTextDocument> m_topptekst;
    std::unique_ptr<QTextDocument> m_bunntekst;
    Sideoppsett m_sideoppsett;
    bool m_lesbar = true;
    QString m_melding;
    QByteArray m_opprinnelig;
    bool m_fraEldreFormat = false;
    QByteArray m_eldreKilde;
};
