#pragma once

#include <QDateTime>
#include <QString>

// The stop file "Oppdatering.dat" in the data folder: while it exists no
// workstation logs in, because a schema upgrade is running.
//
// opprett() makes the file only when it does not exist (O_CREAT | O_EXCL), so
// of two workstations that start an upgrade at the same moment exactly one
// gets it; the other finds it taken and stays out. The file names its owner
// in three lines, so a file left by a killed upgrade can be told from a live
// one (Stoppfilvurdering):
//
//   Vert=<host name>
//   Prosess=<process id>
//   Startet=<start time, ISO 8601 UTC>
//
// A file written by an older program is empty.
class Stoppfil
{
public:
    enum class Utfall { Opprettet, FinnesAllerede, Feil };

    struct Eier
    {
        QString vert;
        qint64 prosess = 0;
        QDateTime startet;

        // All three lines were there and readable.
        bool kjent() const { return !vert.isEmpty() && prosess > 0 && startet.isValid(); }
        // This process on this machine, now.
        static Eier denne();
    };

    static QString filnavn() { return QStringLiteral("Oppdatering.dat"); }

    explicit Stoppfil(const QString &dataMappe);

    QString sti() const { return m_sti; }
    bool finnes() const;
    Utfall opprett(QString *feil, const Eier &eier = Eier::denne());
    // What the file says of its owner; fields it does not give stay empty.
    Eier eier() const;
    // When the file was last written.
    QDateTime endret() const;
    // True when the file is gone afterwards.
    bool fjern();

private:
    QString m_sti;
};
