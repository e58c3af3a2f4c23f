#pragma once

#include "foundation/logfile.h"
#include "foundation/tprog.h"

#include <QStringList>
#include <QTemporaryDir>

// The log lines written while the object lives (level 1 and below), in a
// log file of its own folder; the program record is restored afterwards.
class Loggfanger
{
public:
    Loggfanger()
    {
        m_forrige = prog();
        prog().Mappe = m_mappe.path() + QLatin1Char('/');
        prog().Loggfil = QStringLiteral("Tiltak.log");
        prog().LoggNiva = 1;
        loggen().settMottaker([this](const QString &linje) { linjer << linje; });
    }
    ~Loggfanger()
    {
        loggen().settMottaker({});
        prog() = m_forrige;
    }
    Loggfanger(const Loggfanger &) = delete;
    Loggfanger &operator=(const Loggfanger &) = delete;

    QStringList linjer;

private:
    QTemporaryDir m_mappe;
    TProg m_forrige;
};
