#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class MeldingsTjeneste;

// Opens files and addresses with the program the desktop has chosen for them.
// Web and mail addresses open at once. Programs and scripts are refused (they
// would run, not open); anything else is opened only after the user says yes.
class FilApner
{
public:
    enum class Utfall {
        Tomt,            // nothing to open
        Apnet,
        Avvist,          // a program or script
        IkkeFunnet,      // no such file
        AvbruttAvBruker, // the user said no
        Feilet,          // the desktop could not open it
    };

    // Hands the address to the desktop; true when it was taken.
    using Apner = std::function<bool(const QUrl &)>;

    // Without an opener, QDesktopServices::openUrl is used.
    explicit FilApner(MeldingsTjeneste &meldinger, Apner apner = {});

    Utfall apne(const QString &filEllerAdresse) const;

    // True for a local file that would run as a program: an executable bit,
    // a program or script name ending, or program content.
    static bool erProgramfil(const QString &sti);

private:
    Utfall apneAdresse(const QUrl &url, bool spor) const;
    Utfall apneLokalFil(const QString &sti) const;
    bool spor(const QString &tekst) const;
    void meld(const QString &tekst) const;

    MeldingsTjeneste &m_meldinger;
    Apner m_apner;
};

// Opens through the program's message service and the desktop.
FilApner::Utfall ApneFil(const QString &filEllerAdresse);
