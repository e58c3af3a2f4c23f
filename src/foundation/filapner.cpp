/*
 * Decides how a text the user clicks is opened. apne sorts the text into a web or mail address,
 * another URL scheme, or a local path, and hands it to apneAdresse or apneLokalFil. Local files go
 * through erProgramfil, which weighs the name ending, the executable bit, a link's target and the
 * detected content type; anything judged a program is refused before the user is asked anything.
 * Every question and notice goes through the MeldingsTjeneste held by reference, so that service
 * must outlive the FilApner. The actual opening goes through the replaceable Apner function.
 */
#include "filapner.h"

#include "knappesett.h"
#include "logfile.h"
#include "meldingstjeneste.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QRegularExpression>

namespace {

// Title of every question and notice that spor and meld show.
const QString Tittel = QStringLiteral("Åpne fil");

// Name endings of programs, scripts, installers and launchers on Linux and
// on the Windows machines attachments may come from.
bool harProgramEndelse(const QString &navn)
{
    static const char *const endelser[] = {
        "desktop", "sh", "bash", "csh", "ksh", "zsh", "fish", "run", "bin", "appimage", "flatpakref",
        "snap", "deb", "rpm", "jar", "jnlp", "py", "pyc", "pyw", "pl", "rb", "php", "lua", "tcl",
        "exe", "com", "bat", "cmd", "msi", "msp", "scr", "pif", "cpl", "msc", "lnk", "url", "reg",
        "hta", "ps1", "psm1", "vb", "vbs", "vbe", "js", "jse", "wsf", "wsh", "ws", "application",
        "gadget", "inf", "sct", "command", "apk", "so", "x86_64", "elf",
    };
    // Only the part after the last dot counts, and case is ignored, so "Oppsett.tar.SH" gives
    // "sh"; a name with no dot has an empty ending and never matches.
    const QString endelse = QFileInfo(navn).suffix().toLower();
    if (endelse.isEmpty())
        return false;
    for (const char *e : endelser) {
        if (endelse == QLatin1StringView(e))
            return true;
    }
    return false;
}

// Judges by detected type rather than by name, so a renamed script can still be caught.
bool harProgramInnhold(const QString &sti)
{
    static const char *const typer[] = {
        "application/x-executable", "application/x-pie-executable", "application/x-sharedlib",
        "application/x-shellscript", "application/x-desktop", "application/x-ms-dos-executable",
        "application/x-msdownload", "application/x-msi", "application/java-archive",
        "application/x-java-archive", "application/vnd.appimage", "application/x-iso9660-appimage",
        "application/x-perl", "text/x-python", "text/x-python3", "application/x-ruby",
        "application/x-ms-shortcut", "application/x-bat",
    };
    const QMimeType type = QMimeDatabase().mimeTypeForFile(sti);
    for (const char *t : typer) {
        // inherits also matches types derived from the listed ones, so a more specific script type
        // still counts.
        if (type.inherits(QLatin1StringView(t)))
            return true;
    }
    return false;
}

QString visningsnavn(const QString &tekst)
{
    // Wraps a name or address in « » for the messages.
    return QStringLiteral("«") + tekst + QStringLiteral("»");
}

} // namespace

FilApner::FilApner(MeldingsTjeneste &meldinger, Apner apner)
    : m_meldinger(meldinger)
    , m_apner(apner ? std::move(apner) : Apner([](const QUrl &url) {
        // The desktop is reached through the GUI application; the command-line tool has none.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return false;
        return QDesktopServices::openUrl(url);
    }))
{
}

bool FilApner::erProgramfil(const QString &sti)
{
    const QFileInfo info(sti);
    if (info.isDir())
        return false; // the execute bit of a folder only lets one look inside
    if (info.isExecutable())
        return true;
    if (harProgramEndelse(info.fileName()))
        return true;
    // A link is judged by what it points to as well.
    const QString maal = info.canonicalFilePath();
    // canonicalFilePath is empty for a missing target and equals the absolute path for a plain
    // file, so this second ending test only matters when the path resolves somewhere else, as
    // through a link.
    if (!maal.isEmpty() && maal != info.absoluteFilePath() && harProgramEndelse(maal))
        return true;
    // Reached only when the mode, the name and any link target all looked harmless.
    return harProgramInnhold(info.absoluteFilePath());
}

FilApner::Utfall FilApner::apne(const QString &filEllerAdresse) const
{
    // Surrounding blanks are dropped, so a text of only blanks gives Tomt.
    const QString tekst = filEllerAdresse.trimmed();
    if (tekst.isEmpty())
        return Utfall::Tomt;

    // A scheme needs at least two characters, so a drive path such as "C:\Mapper\brev.pdf" does
    // not match and falls through to the local-file branch.
    static const QRegularExpression skjema(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch treff = skjema.match(tekst);
    if (treff.hasMatch()) {
        const QString navn = treff.captured(1).toLower();
        const QUrl url(tekst);
        // "file" URLs are opened as local paths, so they get the same program check and question
        // as a plain path.
        if (navn == QLatin1StringView("file"))
            return apneLokalFil(url.toLocalFile());
        // Only http, https and mailto open without a question; any other scheme, e.g. "ftp:", is
        // asked about first.
        const bool trygg = navn == QLatin1StringView("http") || navn == QLatin1StringView("https")
                           || navn == QLatin1StringView("mailto");
        return apneAdresse(url, !trygg);
    }
    if (tekst.startsWith(QLatin1StringView("www."), Qt::CaseInsensitive))
        return apneAdresse(QUrl(QStringLiteral("http://") + tekst), false);
    // Anything else is taken as a path; QFileInfo resolves a relative one against the current
    // directory.
    return apneLokalFil(tekst);
}

FilApner::Utfall FilApner::apneAdresse(const QUrl &url, bool maaSporres) const
{
    const QString vist = url.toDisplayString();
    if (!url.isValid()) {
        meld(QStringLiteral("Adressen ") + visningsnavn(vist) + QStringLiteral(" er ikke gyldig."));
        return Utfall::Feilet;
    }
    // The question comes after the validity check, so the user is never asked about an address
    // that cannot be opened.
    if (maaSporres && !spor(QStringLiteral("Vil du åpne adressen ") + visningsnavn(vist) + QLatin1Char('?')))
        return Utfall::AvbruttAvBruker;
    if (!m_apner(url)) {
        meld(QStringLiteral("Fant ikke noe program som kan åpne ") + visningsnavn(vist) + QLatin1Char('.'));
        return Utfall::Feilet;
    }
    return Utfall::Apnet;
}

FilApner::Utfall FilApner::apneLokalFil(const QString &sti) const
{
    const QFileInfo info(sti);
    // An empty path counts as not found.
    if (sti.isEmpty() || !info.exists()) {
        meld(QStringLiteral("Finner ikke filen ") + visningsnavn(sti) + QLatin1Char('.'));
        return Utfall::IkkeFunnet;
    }
    // The program check comes before the question, so the user is never offered the chance to run
    // a program; the refusal is logged with the full path.
    if (erProgramfil(sti)) {
        SkrivLogg(QStringLiteral("!MELDING! - Åpnet ikke programfil: ") + info.absoluteFilePath(), 1);
        meld(visningsnavn(info.fileName())
             + QStringLiteral(" er et program eller et skript. Av sikkerhetsgrunner åpnes det ikke fra Tiltak."));
        return Utfall::Avvist;
    }
    // Every other local file needs an explicit yes.
    if (!spor(QStringLiteral("Vil du åpne ") + visningsnavn(info.fileName())
              + QStringLiteral(" med programmet som er valgt for denne filtypen?")))
        return Utfall::AvbruttAvBruker;
    // The absolute path is used so that a relative path opens the same file that was checked.
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    if (!m_apner(url)) {
        meld(QStringLiteral("Fant ikke noe program som kan åpne ") + visningsnavn(info.fileName()) + QLatin1Char('.'));
        return Utfall::Feilet;
    }
    return Utfall::Apnet;
}

bool FilApner::spor(const QString &tekst) const
{
    // True only when the service answers SvarJa; any other answer counts as no.
    return m_meldinger.visMelding(Melding {tekst, Tittel, 4, QStringLiteral("IDYes"), 0}) == SvarJa;
}

void FilApner::meld(const QString &tekst) const
{
    // The answer is ignored, because the notice only informs.
    m_meldinger.visMelding(Melding {tekst, Tittel, 0, QStringLiteral("IDOk"), 0});
}

FilApner::Utfall ApneFil(const QString &filEllerAdresse)
{
    // Builds a new FilApner with the desktop opener on each call, using the program's shared
    // message service.
    return FilApner(meldingstjeneste()).apne(filEllerAdresse);
}
