#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// Receives every written log line (without the continuation indentation);
// the administration tool's log view registers itself here.
using LoggMottaker = std::function<void(const QString &line)>;

// The program's diagnostic log: one line per call, appended and closed at once
// so several workstations sharing a program folder interleave whole lines.
class LogFile
{
public:
    // The file and level come from the program record; the path is resolved
    // against the program folder unless it is absolute.
    static QString filsti(const QString &mappe, const QString &loggfil);

    // A line is written when niva > 0 and niva >= level.
    static bool skalSkrives(int loggNiva, int level);

    // "12 - 03.09.14 08.15.02:417 text" with every line break followed by 22 blanks.
    static QString formaterLinje(int brukerId, const QDateTime &tid, const QString &text, bool medInnrykk);

    void settBrukerId(int id) { m_brukerId = id; }
    int brukerId() const { return m_brukerId; }
    void settMottaker(LoggMottaker mottaker) { m_mottaker = std::move(mottaker); }
    // Called once when the file first fails; later failures go to stderr only.
    void settFeilmelder(std::function<void(const QString &)> feilmelder) { m_feilmelder = std::move(feilmelder); }
    void settKlokke(std::function<QDateTime()> klokke) { m_klokke = std::move(klokke); }

    void skriv(const QString &path, int loggNiva, const QString &text, int level);

private:
    bool appendLine(const QString &path, const QByteArray &bytes, QString *error) const;

    int m_brukerId = 0;
    bool m_feilMeldt = false;
    LoggMottaker m_mottaker;
    std::function<void(const QString &)> m_feilmelder;
    std::function<QDateTime()> m_klokke;
};

// The log of the running program.
LogFile &loggen();

// Writes a line to the program's log with the level rules of the program record.
void SkrivLogg(const QString &text, int level);
