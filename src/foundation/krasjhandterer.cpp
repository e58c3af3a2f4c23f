/*
 * Writes an unhandled exception or a fatal Qt message to the log and to stderr before the process
 * ends. installer sets vedTerminate as the terminate handler and puts vedMelding in front of the
 * earlier Qt message handler, which is still called.
 */
#include "krasjhandterer.h"

#include "logfile.h"
#include "secretmask.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

void skriv(const QString &tekst)
{
    // The text is masked once, so the log and stderr get the same masked line.
    const QString linje = maskerHemmeligheter(tekst);
    SkrivLogg(QStringLiteral("!PROGRAMFEIL! - ") + linje, 0);
    std::fprintf(stderr, "Vekra Tiltak: %s\n", qPrintable(linje));
}

void vedTerminate()
{
    QString tekst = QStringLiteral("Uventet feil som avsluttet programmet");
    if (const auto ex = std::current_exception()) {
        try {
            // Rethrowing is the only way to read what(). An exception not derived from
            // std::exception keeps only the base text.
            std::rethrow_exception(ex);
        } catch (const std::exception &e) {
            tekst += QStringLiteral(": ") + QString::fromLocal8Bit(e.what());
        } catch (...) {
        }
    }
    skriv(tekst);
    // Terminate handlers must not return, so the process is ended here.
    std::abort();
}

QtMessageHandler forrige = nullptr;

void vedMelding(QtMsgType type, const QMessageLogContext &kontekst, const QString &melding)
{
    if (type == QtFatalMsg)
        skriv(QStringLiteral("Uventet feil i programmet: ") + melding);
    // The earlier handler still runs for every message type, so normal output is kept.
    if (forrige)
        forrige(type, kontekst, melding);
}

}

void KrasjHandterer::installer()
{
    std::set_terminate(vedTerminate);
    forrige = qInstallMessageHandler(vedMelding);
}
