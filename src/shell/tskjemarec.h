#pragma once

#include <QString>

// What kind of screen a registry entry opens.
enum class SkjemaKategori : int {
    Velger = 0,  // list ("V..."), shown in the list pane
    Skjema = 1,  // form ("S..."), shown in the form pane
    Annet = 2,   // other screen ("O..."), form pane, hides the list pane
    Rapport = 3, // built-in report, handed to the report window
};

// One entry of the form registry: a form code and the screen that answers it.
// Plain data; the screen instances are kept by the screen factory.
struct TSkjemaRec
{
    QString Kode;
    SkjemaKategori Kategori = SkjemaKategori::Annet;
    QString Navn;
    bool Ny = false;
    bool Slett = false;
    bool VisVideo = false;
    QString NyTekst;
    QString SlettTekst;
    QString VideoTekst;
    int IkonNr = 0;
    int HjelpId = 0;
    QString SkjemaNavn;
    // Listed as a module in the access-group editor.
    bool LstTilgang = false;

    // "V" gives a list, "S" a form, any other first letter another screen.
    static SkjemaKategori kategoriForKode(const QString &kode)
    {
        if (kode.startsWith(QLatin1Char('V'), Qt::CaseInsensitive))
            return SkjemaKategori::Velger;
        if (kode.startsWith(QLatin1Char('S'), Qt::CaseInsensitive))
            return SkjemaKategori::Skjema;
        return SkjemaKategori::Annet;
    }
};
