#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class Dokument;
class MeldingsTjeneste;

// "Lagre til pdf" in the preview once the user chose a file: the question
// before an existing file is overwritten, the export, what the user is told,
// and the folder the next save dialog starts in.
class PdfLagring
{
public:
    enum class Utfall {
        Lagret,
        Avbrutt,   // the user would not overwrite the file
        Feilet,    // told to the user; a file there before is unchanged
    };

    // Opens the folder that holds the saved file in the file manager.
    using MappeApner = std::function<bool(const QUrl &)>;

    // Without an opener, QDesktopServices::openUrl is used.
    explicit PdfLagring(MeldingsTjeneste &meldinger, MappeApner apner = {});

    // `fil` without an ending gets ".pdf".
    Utfall lagre(const Dokument &dokument, const QString &fil, const QString &tittel = QString()) const;

    // What the save dialog offers: "rapport.pdf" in the folder used last,
    // else in the user's documents folder (the program's own folder is
    // read-only).
    static QString forslag();
    // The dialog's filter.
    static QString filter() { return QStringLiteral("PDF filer (*.pdf)"); }

private:
    MeldingsTjeneste &m_meldinger;
    MappeApner m_apner;
};
