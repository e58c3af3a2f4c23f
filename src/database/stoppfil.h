#pragma once

#include <QString>

// The stop file "Oppdatering.dat" in the data folder: while it exists no
// workstation logs in, because a schema upgrade is running.
//
// opprett() makes the file only when it does not exist (O_CREAT | O_EXCL), so
// of two workstations that start an upgrade at the same moment exactly one
// gets it; the other finds it taken and stays out.
class Stoppfil
{
public:
    enum class Utfall { Opprettet, FinnesAllerede, Feil };

    static QString filnavn() { return QStringLiteral("Oppdatering.dat"); }

    explicit Stoppfil(const QString &dataMappe);

    QString sti() const { return m_sti; }
    bool finnes() const;
    Utfall opprett(QString *feil);
    // True when the file is gone afterwards.
    bool fjern();

private:
    QString m_sti;
};
